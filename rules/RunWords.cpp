/*
 * Puts the course and the result of a run into sentences in the program's language. A digest is
 * made from the run's parameters, fed each step's report in order, and then read by the functions
 * that describe the path, the errors and the end of the run. Texts go through UiText or UiFormat,
 * and measured values through SpokenNumber, which writes them with the given locale's symbols. A
 * digest without steps has no extremes to tell, so the descriptions say that there are no steps
 * and the announcements leave the error out.
 */
#include "RunWords.h"

#include "CatenaryModel.h"
#include "PlainNumber.h"
#include "UiTexts.h"

#include <algorithm>

namespace
{

// Gives an empty text for an interrupted run, so RunEndAnnouncement suits only the other endings:
// its sentence would have nothing after the colon.
const char* EndText(TRunEnd end)
{
    switch (end)
    {
    case reStopRule:
        return UiText("траектория дошла до границы области или до времени T");
    case reBudget:
        return UiText("исчерпано число шагов метода");
    case reFault:
        return UiText("ошибка вычислений с плавающей точкой");
    case reInterrupted:
        break;  // said by RunStoppedAnnouncement, with what stopped it
    }
    return "";
}

// A tolerance below the single exact solution's own error asks for errors it cannot show.
std::string BelowTheFloor(const TRunDigest& digest, const TNumberSymbols& symbols)
{
    // Written as a negated "less than", so a NaN on either side adds no remark, and neither does a
    // tolerance equal to the floor. A tolerance of 1e-17 against a floor of 1e-16 does.
    if (digest.Exact != exSingle || !(digest.Tolerance < digest.ExactFloor))
        return {};
    return UiFormat(" Допуск {1} меньше собственной погрешности точного решения ({2}): погрешности меньше неё "
                    "не измерить. Точнее мерит «Точное решение: повышенной точности» в меню графика.",
                    {SpokenNumber(digest.Tolerance, symbols), SpokenNumber(digest.ExactFloor, symbols)});
}

std::string GlobalErrorAtEnd(const TRunDigest& digest, const TNumberSymbols& symbols)
{
    // GlobErrLast means nothing before the first step; the announcement then ends after its
    // counts.
    if (digest.Steps == 0)
        return {};
    return UiFormat(" Глобальная погрешность в конце: {1}.", {SpokenNumber(digest.GlobErrLast, symbols)})
         + (digest.Exact == exPrecise ? UiText(" Погрешности измерены по точному решению повышенной точности.") : "")
         + BelowTheFloor(digest, symbols);
}

// The single exact solution is the default, and goes unnamed.
const char* AgainstWhich(const TRunDigest& digest)
{
    return digest.Exact == exPrecise ? UiText(", по точному решению повышенной точности") : "";
}

} // namespace

// Exact and ParamA must be in place before the first Add, which uses them to work out the floor.
TRunDigest TRunDigest::Of(const TRunParams& params)
{
    TRunDigest digest;
    digest.Exact = params.Exact;
    digest.ParamA = params.ParamA;
    digest.Tolerance = params.LocDifParam;
    return digest;
}

void TRunDigest::Add(const TStepReport& report)
{
    // The extremes start from the run's first point. Otherwise a path from X = 5 to 7 would be
    // widened by whatever XMin and XMax held before. The test has to come before Steps is raised.
    if (Steps == 0)
    {
        XMin = XMax = report.XPrev;
        YMin = YMax = report.YPrev;
    }
    ++Steps;
    XMin = std::min({XMin, report.XPrev, report.XNew});
    XMax = std::max({XMax, report.XPrev, report.XNew});
    YMin = std::min({YMin, report.YPrev, report.YNew});
    YMax = std::max({YMax, report.YPrev, report.YNew});
    // std::max keeps its first argument when the comparison fails, so a NaN error leaves a maximum
    // as it was. GlobErrLast below takes the report's value as it is, and therefore reports have
    // to be added in the run's order.
    LocErrMax = std::max(LocErrMax, report.LocErr);
    LocErrEstMax = std::max(LocErrEstMax, report.LocErrEst);
    GlobErrMax = std::max(GlobErrMax, report.GlobErr);
    GlobErrLast = report.GlobErr;
    if (Exact == exSingle)
    {
        // A NaN (no curve through the state) raises no floor.
        const double floor = SingleSolutionError(ParamA, report.XPrev, report.YPrev, report.Step);
        if (floor > ExactFloor)
            ExactFloor = floor;
    }
}

std::string SpokenNumber(double value, const TNumberSymbols& symbols)
{
    char plain[32];
    // Zero is said without a sign, as the window's locale writes it.
    const char* end = WritePlainG(plain, value == 0 ? 0.0 : value, 3);
    std::string text;
    // Each symbol is replaced separately, as a locale's sign or separator may take several bytes.
    // With a comma for DecimalPoint, "0.25" becomes "0,25".
    for (const char* c = plain; c != end; ++c)
    {
        switch (*c)
        {
        case '.': text += symbols.DecimalPoint; break;
        case '-': text += symbols.NegativeSign; break;
        case '+': text += symbols.PositiveSign; break;
        case 'e': text += symbols.Exponential; break;
        default: text += *c;
        }
    }
    return text;
}

// The ranges include the starting point, because Add counts both ends of each step.
std::string PathDescription(const TRunDigest& digest, const TNumberSymbols& symbols)
{
    if (digest.Steps == 0)
        return UiText("траектория: шагов нет");
    const auto spoken = [&symbols](double value) { return SpokenNumber(value, symbols); };
    return UiFormat("траектория: шагов {1}, X от {2} до {3}, Y от {4} до {5}",
                    {std::to_string(digest.Steps), spoken(digest.XMin), spoken(digest.XMax), spoken(digest.YMin),
                     spoken(digest.YMax)});
}

std::string LocalErrorDescription(const TRunDigest& digest, const TNumberSymbols& symbols)
{
    if (digest.Steps == 0)
        return UiText("локальная погрешность: шагов нет");
    return UiFormat("наибольшая локальная погрешность {1}, оценка {2}",
                    {SpokenNumber(digest.LocErrMax, symbols), SpokenNumber(digest.LocErrEstMax, symbols)})
         + AgainstWhich(digest);
}

std::string GlobalErrorDescription(const TRunDigest& digest, const TNumberSymbols& symbols)
{
    if (digest.Steps == 0)
        return UiText("глобальная погрешность: шагов нет");
    return UiFormat("глобальная погрешность в конце {1}, наибольшая {2}",
                    {SpokenNumber(digest.GlobErrLast, symbols), SpokenNumber(digest.GlobErrMax, symbols)})
         + AgainstWhich(digest);
}

std::string RunEndAnnouncement(const TRunDigest& digest, const TRunSummary& summary, const TNumberSymbols& symbols)
{
    return UiFormat("Расчёт окончен: {1}. Шагов принято: {2}, отвергнуто: {3}.",
                    {EndText(summary.End), std::to_string(summary.Accepted), std::to_string(summary.Rejected)}) +
           GlobalErrorAtEnd(digest, symbols);
}

std::string AttemptCommentary(const TAttemptReport& attempt, const TNumberSymbols& symbols)
{
    // The decision is taken from the report and not worked out again here. All three templates use
    // the same three values in the same order; tol stays a word in them.
    const char* decision = "";
    switch (attempt.Decision)
    {
    case sdReject:
        decision = "t = {1}, h = {2}: E = {3} > tol → отвергнут, шаг уменьшен вдвое";
        break;
    case sdAcceptKept:
        decision = "t = {1}, h = {2}: tol/3 ≤ E = {3} ≤ tol → принят, шаг сохранён";
        break;
    case sdAcceptDoubled:
        decision = "t = {1}, h = {2}: E = {3} < tol/3 → принят, шаг удвоен";
        break;
    }
    return UiFormat(decision, {SpokenNumber(attempt.T, symbols), SpokenNumber(attempt.Step, symbols),
                               SpokenNumber(attempt.E, symbols)});
}

std::string RunStoppedAnnouncement(const TRunDigest& digest, const TRunSummary& summary,
                                   const TNumberSymbols& symbols, TStopCause cause)
{
    // The template takes the cause as a phrase, so that each language words it whole.
    const char* by = cause == scStopButton ? "кнопкой «Стоп»" : "клавишей Esc";
    return UiFormat("Расчёт остановлен {1}. Шагов принято: {2}, отвергнуто: {3}.",
                    {UiText(by), std::to_string(summary.Accepted), std::to_string(summary.Rejected)}) +
           GlobalErrorAtEnd(digest, symbols);
}

std::string RunStartAnnouncement()
{
    return UiText("Расчёт начат.");
}

// Describes a run still going on, so it takes its figures from the progress report and needs no
// digest.
std::string RunProgressLine(const TRunProgress& progress, const TNumberSymbols& symbols)
{
    return UiFormat("Идёт расчёт: t = {1}, шагов принято: {2}, отвергнуто: {3}, текущий шаг {4}.",
                    {SpokenNumber(progress.T, symbols), std::to_string(progress.Accepted),
                     std::to_string(progress.Rejected), SpokenNumber(progress.Step, symbols)});
}
