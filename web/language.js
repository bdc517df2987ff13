// The page's language, chosen before anything is laid out: lang= in the
// address ("?lang=en"), else the one last chosen with the page's switch or
// the address (kept in the browser), else Russian. The texts come in both languages
// from the program's one table (rules/UiTexts.cpp, through layout.js);
// numbers follow the browser's language either way.
"use strict";

const RK2_LANGUAGES = ["ru", "en"];
const RK2_LANGUAGE_KEY = "rk2demo.language";

const RK2_LANGUAGE = (() => {
    const asked = new URLSearchParams(window.location.search).get("lang");
    let kept = null;
    try {
        kept = window.localStorage.getItem(RK2_LANGUAGE_KEY);
    } catch (e) {
        // No storage (a private window, a page from the disk in some browsers): nothing is kept.
    }
    const language = RK2_LANGUAGES.includes(asked) ? asked : RK2_LANGUAGES.includes(kept) ? kept : "ru";
    // A language the address asks for is the choice from now on, as the switch's is.
    if (RK2_LANGUAGES.includes(asked) && asked !== kept) KeepLanguage(asked);
    document.documentElement.lang = language;
    return language;
})();

// A text of the program's table in the page's language, by its Russian.
function PageText(russian) {
    const texts = RK2_TEXTS[RK2_LANGUAGE] || {};
    return russian in texts ? texts[russian] : russian;
}

// The switch keeps the choice and opens the page again in that language,
// with the entries as they stand (a link of them, rules/RunOptions.*).
function ChooseLanguage(language, entriesLink) {
    KeepLanguage(language);
    window.location.href = `${entriesLink}&lang=${language}`;
}

function KeepLanguage(language) {
    try {
        window.localStorage.setItem(RK2_LANGUAGE_KEY, language);
    } catch (e) {
        // Without storage the address alone says it.
    }
}
