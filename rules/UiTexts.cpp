/*
 * Translates the program's texts by looking up their Russian wording, which is the key, in one
 * constant table, and fills numbered placeholders in the result. The chosen language is a single
 * value for the whole process: SetUiLanguage writes it, and the one-argument UiText reads it at
 * every call, as does UiFormat through it. A wording the table lacks comes back unchanged instead
 * of failing. LanguageNamed and LanguageName convert between a language and its short name, and
 * SimplifiedText stands apart, working on blanks alone.
 */
#include "UiTexts.h"

#include <algorithm>
#include <cstring>

namespace
{

// Russian first, as the program writes it; then English as a native speaker
// would write it, short enough for the place the Russian text has.
constexpr TUiText kUiTexts[] = {
    // The main window (rules/FormLayout.cpp).
    {"Метод Рунге-Кутта 2-го порядка с контролем погрешности на шаге",
     "Second-order Runge-Kutta method with error control on every step"},
    {"Дифференциальное ур-е:", "Differential equation:"},
    {"Параметр a:", "Parameter a:"},
    {"Замена переменных: X' = Y;   Y' = F(Y) ;", "Change of variables: X' = Y;   Y' = F(Y) ;"},
    {"Параметры метода Рунге-Кутта:", "Runge-Kutta method parameters:"},
    {"Отрезок времени:", "Time span:"},
    {"[0, T], где  T = ", "[0, T], with T = "},
    {"Точность выхода на границу:", "Boundary tolerance:"},
    {"Границы области:", "Region bounds:"},
    {"Начальные условия:", "Initial conditions:"},
    {"Начальный шаг:", "Initial step:"},
    {"Контроль лок. погреш-ти:", "Local error control:"},
    {"Число шагов метода:", "Number of steps:"},
    {"Выбор метода:", "Method:"},
    {"Метод № 1;", "Method 1;"},
    {"Метод № 2;", "Method 2;"},
    {"Старт!", "Start!"},
    {"Стоп", "Stop"},
    {"Инфа о программе ... Click it !", "About the program ... Click it !"},
    // The About window.
    {"О программе...", "About..."},
    {"Разработчик программы:", "Developer:"},
    {"Команда rk2demo", "The rk2demo team"},
    {"Среда разработки:", "Built with:"},
    {"Дата реализации: ", "Completed on: "},
    {"11 мая 2005 г.", "11 May 2005"},
    {"Web - сайт: ", "Web site: "},
    {"пока нет", "none yet"},
    {"OK", "OK"},
    {"Закрыть", "Close"},
    {"Язык", "Language"},
    {"Русский", "Russian"},
    {"Английский", "English"},
    {"Готова новая версия страницы.", "A new version of the page is ready."},
    {"Обновить", "Reload"},
    // The Start command's messages.
    {"Синтаксические ошибки во введённых данных!!!", "Syntax errors in the data entered!!!"},
    {"Введённые данные не имеют смысла!!!", "The data entered make no sense!!!"},
    // A page's address that does not read, a run that cannot be handed out (rules/RunOptions.cpp).
    {"Эти значения ссылки не читаются, расчёт по ней не запущен:", "These values of the link do not read; no run was started:"},
    {"«{1}»: нужно число с точкой, например 0.5", "“{1}”: a number written with a point is needed, such as 0.5"},
    {"«{1}»: нужно целое число от {2} до {3}", "“{1}”: a whole number from {2} to {3} is needed"},
    {"«{1}»: нужно method=midpoint или method=heun", "“{1}”: method=midpoint or method=heun is needed"},
    {"«{1}»: нужно run=1 или run=0", "“{1}”: run=1 or run=0 is needed"},
    {"«{1}»: нужно log=1 или log=0", "“{1}”: log=1 or log=0 is needed"},
    {"«{1}»: нужно exact=precise или exact=single", "“{1}”: exact=precise or exact=single is needed"},
    {"Ссылка не дана: эти поля не читаются ({1}):\n{2}\nИсправьте их и выберите «Ссылка на эти данные» снова.",
     "No link was given: these entries do not read ({1}):\n{2}\nCorrect them and choose “Link to these data” again."},
    {"Эта ссылка ведёт к файлу на этом компьютере и откроется только на нём. Чтобы дать её другим, "
     "выложите папку страницы на веб-сервер и дайте ссылку оттуда.",
     "This link leads to a file on this computer and opens only here. To hand it to others, "
     "put the page's folder on a web server and give the link from there."},
    // The result charts (rules/ChartSettings.cpp).
    {"Траектория, построенная  методом Рунге-Кутта и точное решение ( X, Y )",
     "Path computed by the Runge-Kutta method and the exact solution ( X, Y )"},
    {"Норма локальной погрешности и её оценка (от t)", "Norm of the local error and its estimate (against t)"},
    {"Норма глобальной погрешности на шаге (от t)", "Norm of the global error at each step (against t)"},
    {"Траетория метода Рунге-Кутта", "Runge-Kutta path"},
    {"Точная траектория уравнения", "Exact path of the equation"},
    {"Локальная погрешность", "Local error"},
    {"Оценка локальной погрешности", "Local error estimate"},
    {"Глобальная погрешность на шаге", "Global error at each step"},
    // The charts' menu and what it saves.
    {"Копировать рисунок", "Copy picture"},
    {"Сохранить рисунок…", "Save picture…"},
    {"Сохранить данные…", "Save data…"},
    {"Сохранить попытки…", "Save attempts…"},
    {"Исходный масштаб", "Original scale"},
    {"Логарифмическая шкала", "Logarithmic scale"},
    {"Ссылка на эти данные", "Link to these data"},
    {"Точное решение: повышенной точности", "Exact solution: high precision"},
    {"Ссылка, которая открывает страницу с этими данными, скопирована в буфер обмена:\n{1}\n\n"
     "Тот же расчёт в окне программы и в rk2trace:\n{2}\n{3}",
     "The link that opens the page with these data is on the clipboard:\n{1}\n\n"
     "The same run in the program's window and in rk2trace:\n{2}\n{3}"},
    {"Браузер не даёт положить ссылку в буфер обмена. Ссылка, которая открывает страницу с этими данными:\n{1}\n\n"
     "Тот же расчёт в окне программы и в rk2trace:\n{2}\n{3}",
     "The browser does not let the page put the link on the clipboard. The link that opens the page with these data:\n{1}\n\n"
     "The same run in the program's window and in rk2trace:\n{2}\n{3}"},
    {"Команда, которая открывает окно с этими данными, скопирована в буфер обмена:\n{1}\n\n"
     "Тот же расчёт в rk2trace:\n{2}",
     "The command that opens the window with these data is on the clipboard:\n{1}\n\n"
     "The same run in rk2trace:\n{2}"},
    {"Сохранить рисунок", "Save picture"},
    {"Рисунок PNG (*.png)", "PNG picture (*.png)"},
    {"Рисунок SVG (*.svg)", "SVG picture (*.svg)"},
    {"Сохранить данные", "Save data"},
    {"Сохранить попытки", "Save attempts"},
    {"Данные CSV (*.csv)", "CSV data (*.csv)"},
    {"Браузер не даёт положить рисунок в буфер обмена. Сохраните рисунок командой «Сохранить рисунок…».",
     "The browser does not let the page put the picture on the clipboard. Save the picture with “Save picture…”."},
    {"Не удалось записать файл «{1}»:\n{2}", "Could not write the file “{1}”:\n{2}"},
    {"нет расчёта", "no run"},
    // What a screen reader is told (rules/AccessibleNames.cpp, rules/RunWords.cpp).
    {"Граница между графиками", "Divider between the charts"},
    {"Инфа о программе", "About the program"},
    {"траектория: шагов нет", "path: no steps"},
    {"траектория: шагов {1}, X от {2} до {3}, Y от {4} до {5}", "path: step count {1}, X from {2} to {3}, Y from {4} to {5}"},
    {"локальная погрешность: шагов нет", "local error: no steps"},
    {"наибольшая локальная погрешность {1}, оценка {2}", "largest local error {1}, estimate {2}"},
    {"глобальная погрешность: шагов нет", "global error: no steps"},
    {"глобальная погрешность в конце {1}, наибольшая {2}", "global error at the end {1}, largest {2}"},
    {"Расчёт окончен: {1}. Шагов принято: {2}, отвергнуто: {3}.", "Run finished: {1}. Steps accepted: {2}, rejected: {3}."},
    {"Расчёт остановлен {1}. Шагов принято: {2}, отвергнуто: {3}.", "Run stopped {1}. Steps accepted: {2}, rejected: {3}."},
    {"клавишей Esc", "with the Esc key"},
    {"Расчёт начат.", "Run started."},
    {"Идёт расчёт: t = {1}, шагов принято: {2}, отвергнуто: {3}, текущий шаг {4}.",
     "Running: t = {1}, steps accepted: {2}, rejected: {3}, current step {4}."},
    {"кнопкой «Стоп»", "with the “Stop” button"},
    // A paused run's last attempt (rules/RunWords.cpp).
    {"t = {1}, h = {2}: E = {3} > tol → отвергнут, шаг уменьшен вдвое",
     "t = {1}, h = {2}: E = {3} > tol → rejected, step halved"},
    {"t = {1}, h = {2}: tol/3 ≤ E = {3} ≤ tol → принят, шаг сохранён",
     "t = {1}, h = {2}: tol/3 ≤ E = {3} ≤ tol → accepted, step kept"},
    {"t = {1}, h = {2}: E = {3} < tol/3 → принят, шаг удвоен",
     "t = {1}, h = {2}: E = {3} < tol/3 → accepted, step doubled"},
    {" Глобальная погрешность в конце: {1}.", " Global error at the end: {1}."},
    {", по точному решению повышенной точности", ", against the high-precision exact solution"},
    {" Погрешности измерены по точному решению повышенной точности.",
     " The errors are measured against the high-precision exact solution."},
    {" Допуск {1} меньше собственной погрешности точного решения ({2}): погрешности меньше неё "
     "не измерить. Точнее мерит «Точное решение: повышенной точности» в меню графика.",
     " The tolerance {1} is below the exact solution's own error ({2}): smaller errors cannot be measured "
     "against it. “Exact solution: high precision” in a chart's menu measures them."},
    {"траектория дошла до границы области или до времени T", "the path reached the edge of the region or the time T"},
    {"исчерпано число шагов метода", "the number of steps ran out"},
    {"ошибка вычислений с плавающей точкой", "a floating-point error"},
    // rk2trace's work-precision diagram.
    {"Работа и точность: число попыток от глобальной погрешности в конце",
     "Work and precision: attempts against the global error at the end"},
    {"Метод № 1: явный метод средней точки", "Method 1: explicit midpoint method"},
    {"Метод № 2: метод Хойна", "Method 2: Heun's method"},
    {"lg глобальной погрешности в конце", "lg of the global error at the end"},
    {"lg числа попыток", "lg of the number of attempts"},
};

// Hands out a reference to the one stored language, so the setter assigns through it and the
// getter reads the same object. No lock guards the value: a thread that changes it while others
// look texts up needs synchronisation of its own.
TLanguage& CurrentLanguage()
{
    static TLanguage language = lgRussian;
    return language;
}

} // namespace

// The span views the constant table itself, not a copy, so it stays valid for as long as the
// program runs.
std::span<const TUiText> UiTexts()
{
    return kUiTexts;
}

// The match is exact and case-sensitive: "EN", "en-US" and an empty name all give nullopt, which
// leaves the choice of a fallback to the caller.
std::optional<TLanguage> LanguageNamed(std::string_view name)
{
    if (name == "ru")
        return lgRussian;
    if (name == "en")
        return lgEnglish;
    return std::nullopt;
}

// The inverse of LanguageNamed: the name returned here for either language reads back as that
// language. The strings are literals, so the caller frees nothing.
const char* LanguageName(TLanguage language)
{
    return language == lgEnglish ? "en" : "ru";
}

// Takes effect from the next lookup on. Texts fetched earlier keep their old wording, so whatever
// already shows them has to ask for them again.
void SetUiLanguage(TLanguage language)
{
    CurrentLanguage() = language;
}

TLanguage UiLanguage()
{
    return CurrentLanguage();
}

// The result is either the table's English literal or the very pointer passed in. In the second
// case it lives only as long as the caller's own text, so a text built on the fly must outlast the
// use of the result.
const char* UiText(const char* russian, TLanguage language)
{
    // Null has to be caught before the search, since strcmp needs a real string. Russian returns
    // without a search, so a wording that is absent from the table shows up only when English is
    // chosen.
    if (language == lgRussian || russian == nullptr)
        return russian;
    // Compares contents and not addresses, so the caller's literal need not be the table's own.
    // Every byte counts, trailing blanks and punctuation included: «Сохранить рисунок» and
    // «Сохранить рисунок…» are two separate keys. A Russian wording changed at its place of use
    // must therefore change in the table too. If a key stood twice, the first entry would win.
    const auto found = std::find_if(std::begin(kUiTexts), std::end(kUiTexts),
                                    [russian](const TUiText& text) { return std::strcmp(text.Russian, russian) == 0; });
    return found == std::end(kUiTexts) ? russian : found->English;
}

const char* UiText(const char* russian)
{
    return UiText(russian, UiLanguage());
}

// Makes one pass over the translated text and appends to a new string, so inserted values are not
// scanned again: a file name that contains "{2}" stays as it is. Since placeholders go by number,
// a translation may place them in another order or repeat them. The text must not be null, because
// the string_view measures its length.
std::string UiFormat(const char* russian, std::initializer_list<std::string_view> values)
{
    const std::string_view text = UiText(russian);
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        // A placeholder is exactly a brace, one character and a brace; the size test comes first
        // so that a brace near the end does not read past the text. '1' maps to 0 and '9' to 8, so
        // "{2}" picks the second value. For "{0}" the difference is -1, which turns into a huge
        // size_t and fails the test below. The 9 stands for "no placeholder", which holds only
        // while at most nine values are passed.
        const std::size_t index = i + 2 < text.size() && text[i] == '{' && text[i + 2] == '}' ? text[i + 1] - '1' : 9;
        if (index < values.size())
        {
            // An initializer_list has no operator[], hence the indexing from begin().
            out += values.begin()[index];
            // Skips the digit and the closing brace's predecessor position; the loop's own
            // increment takes the third step.
            i += 2;
        }
        else
            out += text[i];
    }
    return out;
}

// Works in one pass, writing a blank only once something precedes it: "\n a \t b " becomes "a b",
// and a text of blanks alone becomes empty.
std::string SimplifiedText(std::string_view text)
{
    std::string out;
    for (const char c : text)
    {
        // Only these four ASCII characters count as blanks. A no-break space is two other bytes in
        // UTF-8 and passes through untouched.
        const bool blank = c == ' ' || c == '\t' || c == '\n' || c == '\r';
        if (!blank)
            out += c;
        else if (!out.empty() && out.back() != ' ')
            out += ' ';
    }
    // The loop never leaves two blanks in a row, so removing one is enough to trim the end.
    if (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}
