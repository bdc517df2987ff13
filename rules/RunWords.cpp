#include "RunWords.h"

#include "PlainNumber.h"

#include <algorithm>

namespace
{

const char* EndText(TRunEnd end)
{
    switch (end)
    {
    case reStopRule:
        return "траектория дошла до границы области или до времени T";
    case reBudget:
        return "исчерпано число шагов метода";
    case reFault:
        return "ошибка вычислений с плавающей точкой";
    }
    return "";
}

std::string GlobalErrorAtEnd(const TRunDigest& digest, const TNumberSymbols& symbols)
{
    if (digest.Steps == 0)
        return {};
    return " Глобальная погрешность в конце: " + SpokenNumber(digest.GlobErrLast, symbols) + ".";
}

} // namespace

void TRunDigest::Add(const TStepReport& report)
{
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
    LocErrMax = std::max(LocErrMax, report.LocErr);
    LocErrEstMax = std::max(LocErrEstMax, report.LocErrEst);
    GlobErrMax = std::max(GlobErrMax, report.GlobErr);
    GlobErrLast = report.GlobErr;
}

std::string SpokenNumber(double value, const TNumberSymbols& symbols)
{
    char plain[32];
    // Zero is said without a sign, as the window's locale writes it.
    const char* end = WritePlainG(plain, value == 0 ? 0.0 : value, 3);
    std::string text;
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

std::string PathDescription(const TRunDigest& digest, const TNumberSymbols& symbols)
{
    if (digest.Steps == 0)
        return "траектория: шагов нет";
    const auto spoken = [&symbols](double value) { return SpokenNumber(value, symbols); };
    return "траектория: шагов " + std::to_string(digest.Steps) + ", X от " + spoken(digest.XMin) + " до " +
           spoken(digest.XMax) + ", Y от " + spoken(digest.YMin) + " до " + spoken(digest.YMax);
}

std::string LocalErrorDescription(const TRunDigest& digest, const TNumberSymbols& symbols)
{
    if (digest.Steps == 0)
        return "локальная погрешность: шагов нет";
    return "наибольшая локальная погрешность " + SpokenNumber(digest.LocErrMax, symbols) + ", оценка " +
           SpokenNumber(digest.LocErrEstMax, symbols);
}

std::string GlobalErrorDescription(const TRunDigest& digest, const TNumberSymbols& symbols)
{
    if (digest.Steps == 0)
        return "глобальная погрешность: шагов нет";
    return "глобальная погрешность в конце " + SpokenNumber(digest.GlobErrLast, symbols) + ", наибольшая " +
           SpokenNumber(digest.GlobErrMax, symbols);
}

std::string RunEndAnnouncement(const TRunDigest& digest, const TRunSummary& summary, const TNumberSymbols& symbols)
{
    return std::string("Расчёт окончен: ") + EndText(summary.End) + ". Шагов принято: " +
           std::to_string(summary.Accepted) + ", отвергнуто: " + std::to_string(summary.Rejected) + "." +
           GlobalErrorAtEnd(digest, symbols);
}

std::string RunStoppedAnnouncement(const TRunDigest& digest, const TNumberSymbols& symbols, TStopCause cause)
{
    const char* by = cause == scStopButton ? "кнопкой «Стоп»" : "клавишей Esc";
    return std::string("Расчёт остановлен ") + by + ". Шагов принято: " + std::to_string(digest.Steps) + "." +
           GlobalErrorAtEnd(digest, symbols);
}
