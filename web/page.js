// The main window in the page, laid out from the desktop's tables
// (RK2_LAYOUT, written at build time from rules/FormLayout.cpp); the Start
// command's rules come from the C++ module, the run goes in a worker.
"use strict";

const Caption = "rk2demo";  // the application's title: the program's name

// What the page draws of a series of the charts' table (RK2_CHARTS, written
// at build time from rules/ChartSettings.cpp): a colour left open is the point's.
function SeriesOf(settings) {
    const penColour = (pen) => (pen.visible && pen.style !== "clear" ? pen.colour || settings.pointColour : null);
    return {
        ...settings,
        fill: settings.filled,
        fillColour: settings.areaColour || settings.pointColour,
        areaLines: penColour(settings.areaLines),
        dotted: settings.areaLines.smallDots,
        lineColour: penColour(settings.line),
        lineDotted: settings.line.smallDots,
    };
}

const Page = {parts: {}, charts: {}, worker: null, running: false, modal: null, reports: new TReports(RK2_REPORT_WIDTH), steps: 0,
              startPressAt: -Infinity,  // when the press that started the run was made (an event's timeStamp)
              reportsAhead: 1 << 16,  // reports the worker may have posted that the page has not taken in yet
              runFrameInterval: 50,  // milliseconds between the charts' frames during a run
              runViewInterval: 250,  // milliseconds between a chart's views of the record during a run
              pauseAfter: 0,  // for tests that act at a known step: the next run waits after so many reports
              paused: false,  // the user paused the run (F8, F9)
              engineWarm: false,  // the worker's engine has warmed up (worker.js)
              chartsWarm: false};  // and then the charts' drawing (TChart.WarmUpAll)

function Place(element, box) {
    const [left, top, width, height] = box;
    Object.assign(element.style, {left: `${left}px`, top: `${top}px`, width: `${width}px`, height: `${height}px`});
}

function Make(tag, className, parent, name) {
    const element = document.createElement(tag);
    if (className) element.className = className;
    if (name) {
        element.id = name;
        Page.parts[name] = element;
    }
    parent.appendChild(element);
    return element;
}

// ---- Docking, as the desktop's: top, bottom and left parts keep their height
// or width, client parts take what is left; top parts first, then bottom, left
// and client ones, each in the order they were made.
const DockPasses = ["top", "bottom", "left", "client"];
function Dock(parent) {
    // A panel's bevel is painted over its edge and takes no room (page.css), as
    // the window's: its parts' places count from its outer corner, and what
    // docks in it keeps off the bevel's pixel.
    const inner = parent.classList.contains("panel") ? 1 : 0;
    let left = inner, top = inner, right = parent.clientWidth - inner, bottom = parent.clientHeight - inner;
    const docked = [...parent.children].filter((child) => child.dataset.dock && child.dataset.dock !== "none" && !child.hidden);
    docked.sort((a, b) => DockPasses.indexOf(a.dataset.dock) - DockPasses.indexOf(b.dataset.dock));  // a stable sort
    for (const child of docked) {
        const dock = child.dataset.dock;
        if (dock === "top") {
            Object.assign(child.style, {left: `${left}px`, top: `${top}px`, width: `${right - left}px`});
            top += child.offsetHeight;
        } else if (dock === "bottom") {
            Object.assign(child.style, {left: `${left}px`, top: `${bottom - child.offsetHeight}px`, width: `${right - left}px`});
            bottom -= child.offsetHeight;
        } else if (dock === "left") {
            Object.assign(child.style, {left: `${left}px`, top: `${top}px`, height: `${bottom - top}px`});
            left += child.offsetWidth;
        } else {
            Object.assign(child.style, {left: `${left}px`, top: `${top}px`, width: `${right - left}px`, height: `${bottom - top}px`});
        }
        if (child.dataset.dock && child.children.length) Dock(child);
    }
}

// The axis labels' symbols, from the browser's language as the desktop takes them from the locale.
function SetScaleSymbols(module) {
    const parts = new Intl.NumberFormat(undefined, {useGrouping: true}).formatToParts(-1234567.5);
    const find = (type, fallback) => (parts.find((p) => p.type === type) || {value: fallback}).value;
    module.ccall("rk2_scale_symbols", null, ["string", "string", "string"], [find("decimal", "."), find("group", ","), find("minusSign", "-")]);
}

function BuildWindow(module) {
    const layout = RK2_LAYOUT.main;
    SetScaleSymbols(module);
    module.ccall("rk2_set_symbols", null, ["string", "string", "string", "string"], BrowserSymbols());
    document.title = layout.caption;
    // The page's heading for a screen reader: the window's caption, not shown.
    const form = document.getElementById("MForm");
    const heading = document.createElement("h1");
    heading.className = "offscreen";
    heading.textContent = layout.caption;
    form.insertBefore(heading, form.firstChild);
    Page.parts.MForm = form;
    form.style.minWidth = `${layout.minimum[0]}px`;
    form.style.minHeight = `${layout.minimum[1]}px`;
    const parentOf = (name) => (name ? Page.parts[name] : form);
    const splittersAfter = Object.fromEntries(layout.splitters.map((s) => [s.resized, s]));
    for (const area of layout.areas) {
        const isChart = area.name.startsWith("chart");
        const element = Make(isChart ? "canvas" : "div", isChart ? "chart" : "panel", parentOf(area.parent), area.name);
        element.dataset.dock = area.dock;
        Place(element, area.box);
        if (isChart) {
            Page.charts[area.name] = new TChart(element, area.name, RK2_CHARTS[area.name],
                                                RK2_CHARTS[area.name].series.map(SeriesOf), module);
            Page.charts[area.name].Bind(Page.reports, AskView);
            Page.charts[area.name].onMenu = (x, y) => ShowChartMenu(area.name, x, y);
        }
        const splitter = splittersAfter[area.name];
        if (splitter) {
            const element = Make("div", "splitter", form, splitter.name);
            element.dataset.dock = splitter.dock;
            Place(element, splitter.box);
            BindSplitter(element, Page.parts[splitter.resized], splitter.dock, module);
        }
    }
    for (const label of layout.labels) {
        const element = Make("div", `label font-${label.font}`, parentOf(label.parent), label.name);
        element.textContent = label.text;
        Place(element, label.box);
        // As the window's: a text wider than its place widens the label to the right.
        element.style.width = `${Math.max(label.box[2], element.scrollWidth)}px`;
    }
    for (const edit of layout.edits) {
        const element = Make("input", "edit", parentOf(edit.parent), edit.name);
        element.type = "text";
        element.value = module.ccall("rk2_default_entry", "string", ["string"], [edit.name]);  // in the language Start reads
        element.setAttribute("aria-label", "");
        Place(element, edit.box);
    }
    for (const picture of layout.pictures) {
        const element = Make("img", "picture", parentOf(picture.parent), picture.name);
        element.src = RK2_PICTURES[picture.picture];
        element.alt = "";
        Place(element, picture.box);
    }
    const logo = Page.parts.ImgProgLogo;
    logo.title = layout.logoHint;
    logo.addEventListener("click", () => ShowAbout());

    BuildSpinEdit(module, layout.spinEdit, parentOf(layout.spinEdit.parent));
    BuildLanguageSwitch(module, Page.parts.panMetContr);
    BuildRadioGroup(layout.radioGroup, parentOf(layout.radioGroup.parent));

    const start = layout.startButton;
    const button = Make("button", `button font-${start.font}`, parentOf(start.parent), start.name);
    Place(button, start.box);
    const glyph = Make("img", "glyph", button);
    glyph.src = RK2_PICTURES[layout.startGlyph];
    glyph.alt = "";
    Make("span", "caption", button).textContent = start.text;
    button.dataset.caption = start.text;
    // A key held down presses once, and a double click that started a run
    // does not stop it with its second click (rules/RunInput.h).
    const counts = (e, repeat) => module.ccall("rk2_press_counts", "number", ["number", "number", "number"],
                                               [Page.running, repeat, e.timeStamp - Page.startPressAt]) === 1;
    button.addEventListener("keydown", (e) => {
        if (e.key === "Enter" && !counts(e, e.repeat)) e.preventDefault();
    });
    button.addEventListener("click", (e) => {
        if (!counts(e, false)) return;
        if (Page.running) return StopRun(StopCauses.stopButton);
        Page.startPressAt = e.timeStamp;
        StartCommand(module);
    });

    // The Tab key's order, from the table: the parts stand in the page in that
    // order (they are placed absolutely, so it moves nothing on the screen); a
    // screen reader reads them so too. Nothing else takes the focus.
    for (const name of layout.tabOrder) {
        const part = Page.parts[name].closest(".spinedit") || Page.parts[name];
        part.parentElement.appendChild(part);
    }
    for (const name of ["cspedStepsNumUp", "cspedStepsNumDown"]) Page.parts[name].tabIndex = -1;
    // The language switch, the page's own, after the window's entries of its panel.
    Page.parts.languageSwitch.parentElement.appendChild(Page.parts.languageSwitch);
    // After the last of them, the charts: they stand after every entry's
    // panel in the page (the docking's order), so Tab reaches them last, in
    // their order on the screen.
    for (const name of ChartOrder) Page.parts[name].tabIndex = 0;
    for (const element of form.querySelectorAll(".label")) {
        const entry = Page.parts[element.id.replace(/^lab/, "ed")];
        if (entry) entry.setAttribute("aria-label", element.textContent.trim());
    }
    Page.parts.labIterNum && Page.parts.cspedStepsNum.setAttribute("aria-label", Page.parts.labIterNum.textContent.trim());

    const resize = () => {
        if (WindowFits(layout)) {
            UndoReflow();
            // The visible width and height, without the scroll bars': twice, for a bar that came or went with the first.
            for (let pass = 0; pass < 2; pass++) {
                form.style.height = `${Math.max(layout.minimum[1], document.documentElement.clientHeight)}px`;
                form.style.width = `${Math.max(layout.minimum[0], document.documentElement.clientWidth)}px`;
            }
            Dock(form);
        } else {
            ReflowWindow(form, layout);
            // A scroll bar that came with the page's new height takes from the width.
            if (document.documentElement.clientWidth !== form.offsetWidth) ReflowWindow(form, layout);
        }
        if (Page.about && Page.modal && Page.modal.box === Page.about.box) ReflowAbout(Page.about.client);
        for (const chart of Object.values(Page.charts)) chart.Changed();
    };
    window.addEventListener("resize", resize);
    resize();
    Page.parts.edParamA.focus();
}

// The language switch, above the method choice: one button per language,
// side by side, the page's own pressed. Each is named by the code it shows
// and described by the language's name in the page's language.
function BuildLanguageSwitch(module, parent) {
    const group = Make("div", "languages", parent, "languageSwitch");
    group.setAttribute("role", "group");
    group.setAttribute("aria-label", PageText("Язык"));
    Place(group, [420, 6, 80, 18]);
    const names = {ru: PageText("Русский"), en: PageText("Английский")};
    for (const language of RK2_LANGUAGES) {
        const button = Make("button", "language", group, `language-${language}`);
        button.textContent = language.toUpperCase();
        button.title = names[language];
        button.setAttribute("aria-pressed", String(language === RK2_LANGUAGE));
        button.addEventListener("click", () => {
            if (language !== RK2_LANGUAGE) ChooseLanguage(language, EntriesLink(module));
        });
    }
}

function BuildSpinEdit(module, spin, parent) {
    const box = Make("div", "spinedit", parent, `${spin.name}Box`);
    Place(box, spin.box);
    const input = Make("input", "edit", box, spin.name);
    input.type = "text";
    input.value = String(spin.value);
    const up = Make("button", "spin up", box, `${spin.name}Up`);
    const down = Make("button", "spin down", box, `${spin.name}Down`);
    const isInteger = (text) => module.ccall("rk2_spin_is_integer", "number", ["string"], [text]) === 1;
    const value = (text) => module.ccall("rk2_spin_value", "number", ["string"], [text]);
    const bounded = (v) => Math.min(spin.maximum, Math.max(spin.minimum, v));
    const step = (sign) => {
        input.value = String(bounded(value(input.value) + sign * spin.increment));
        input.select();
    };
    up.addEventListener("mousedown", (e) => { e.preventDefault(); step(1); });
    down.addEventListener("mousedown", (e) => { e.preventDefault(); step(-1); });
    input.addEventListener("keydown", (e) => {
        if (e.key === "ArrowUp") { step(1); e.preventDefault(); }
        if (e.key === "ArrowDown") { step(-1); e.preventDefault(); }
    });
    // Losing the focus brings the text into the bounds; a text that is not an integer becomes the minimum.
    input.addEventListener("blur", () => {
        if (!isInteger(input.value)) input.value = String(spin.minimum);
        else if (bounded(value(input.value)) !== value(input.value)) input.value = String(bounded(value(input.value)));
    });
}

function BuildRadioGroup(radio, parent) {
    const group = Make("div", `radiogroup font-${radio.font}`, parent, radio.name);
    group.setAttribute("role", "radiogroup");
    Place(group, radio.box);
    Make("div", "legend", group).textContent = radio.caption;
    radio.items.forEach((text, index) => {
        const item = Make("label", "item", group);
        item.style.top = `${18 + index * 27}px`;
        const input = Make("input", null, item, `${radio.name}${index}`);
        input.type = "radio";
        input.name = radio.name;
        input.value = String(index);
        input.checked = index === radio.itemIndex;
        Make("span", null, item).textContent = text;
    });
}

// How far the splitter goes is the chart core's rule (chart/SplitterRule.*,
// through the module): the room is the form's less every other part docked
// on the same side (and at the bottom, for a top part), the splitter
// included, as the window counts it.
function BindSplitter(splitter, resized, dock, module) {
    const vertical = dock === "top";
    const extent = (element) => (vertical ? element.offsetHeight : element.offsetWidth);
    splitter.addEventListener("pointerdown", (e) => {
        splitter.setPointerCapture(e.pointerId);
        const start = vertical ? e.clientY : e.clientX;
        const size = extent(resized);
        const parent = splitter.parentElement;
        let room = vertical ? parent.clientHeight : parent.clientWidth;
        for (const child of parent.children)
            if (child !== resized && (child.dataset.dock === dock || (vertical && child.dataset.dock === "bottom")) && !child.hidden)
                room -= extent(child);
        const move = (m) => {
            const next = module._rk2_splitter_size(size, Math.trunc((vertical ? m.clientY : m.clientX) - start), room);
            resized.style[vertical ? "height" : "width"] = `${next}px`;
            Dock(Page.parts.MForm);
            for (const chart of Object.values(Page.charts)) chart.Changed();
        };
        const up = () => { splitter.removeEventListener("pointermove", move); splitter.removeEventListener("pointerup", up); };
        splitter.addEventListener("pointermove", move);
        splitter.addEventListener("pointerup", up);
    });
}

// ---- Modal boxes in the page.
// While a box is open the rest of the page is inert: no pointer, no focus,
// and out of a screen reader's reach. returnTo: where the focus goes when it
// closes (by default where it was).
function ShowModal(box, onClose, focus, returnTo = null) {
    ClosePopupMenu(false);
    const overlay = Make("div", "overlay", document.body);
    overlay.appendChild(box);
    const previous = document.activeElement;
    // (The live region stays: a run's end may be said as a box opens; hidden
    // descriptions are never reached but by reference.)
    const behind = [...document.body.children].filter((element) => element !== overlay && !element.inert && !element.hidden
                                                      && element.id !== "runAnnouncement" && element.tagName !== "SCRIPT");
    for (const element of behind) element.inert = true;
    Page.modal = {overlay, box};
    const close = () => {
        overlay.remove();
        for (const element of behind) element.inert = false;
        Page.modal = null;
        if (onClose) onClose();
        const next = returnTo ? returnTo() : previous;
        if (next && next.focus) next.focus();
        if (returnTo && next && next.select) next.select();
    };
    box.addEventListener("keydown", (e) => {
        if (e.key === "Tab") { e.preventDefault(); focus.focus(); }
    });
    focus.focus();
    return close;
}

function Dialog(caption, className) {
    const box = document.createElement("div");
    box.className = `dialog ${className}`;
    box.setAttribute("role", "dialog");
    box.setAttribute("aria-modal", "true");
    const title = Make("div", "titlebar", box);
    const captionId = `${className.split(" ")[0]}Caption`;
    Make("span", "caption", title, captionId).textContent = caption;
    box.setAttribute("aria-labelledby", captionId);
    const closeBox = Make("button", "closebox", title);
    closeBox.textContent = "×";
    closeBox.tabIndex = -1;
    closeBox.setAttribute("aria-label", PageText("Закрыть"));
    const client = Make("div", "client", box);
    return {box, client, closeBox};
}

// A message box: the text, one OK button; the caption is the application's title.
// returnTo: what takes the focus when it closes (by default what had it).
function ShowMessage(text, error, returnTo = null) {
    return new Promise((resolve) => {
        const {box, client, closeBox} = Dialog(Caption, error ? "message error" : "message");
        box.setAttribute("role", "alertdialog");
        if (error) Make("div", "erroricon", client);
        const message = Make("div", "text", client);
        message.textContent = text;
        message.id = "messageText";
        box.setAttribute("aria-describedby", message.id);
        const ok = Make("button", "button ok", client);
        ok.textContent = PageText("OK");
        const close = ShowModal(box, resolve, ok, returnTo);
        ok.addEventListener("click", close);
        closeBox.addEventListener("click", close);
        box.addEventListener("keydown", (e) => { if (e.key === "Escape") close(); });
    });
}

// The About window: made on the first click, shown again where it was left.
function ShowAbout() {
    const layout = RK2_LAYOUT.about;
    if (!Page.about) {
        const {box, client, closeBox} = Dialog(layout.caption, "about");
        box.style.opacity = String(layout.opacity / 255);
        client.style.width = `${layout.client[0]}px`;
        client.style.height = `${layout.client[1]}px`;
        for (const bevel of layout.bevels) {
            const element = Make("div", `bevel ${bevel.picture}`, client, bevel.name);
            Place(element, bevel.box);
        }
        for (const label of layout.labels) {
            const element = Make("div", `label font-${label.font}`, client, label.name);
            element.textContent = label.text;
            Place(element, label.box);
        }
        const picture = Make("img", "picture", client, layout.picture.name);
        picture.src = RK2_PICTURES[layout.picture.picture];
        picture.alt = "";
        Place(picture, layout.picture.box);
        const ok = Make("button", "button", client, layout.okButton.name);
        Place(ok, layout.okButton.box);
        const glyph = Make("img", "glyph", ok);
        glyph.src = RK2_PICTURES[layout.okGlyph];
        glyph.alt = "";
        Make("span", "caption", ok).textContent = layout.okButton.text;
        box.setAttribute("aria-describedby", "aboutDescription");  // read whole as it opens (accessible.js)
        Page.about = {box, ok, closeBox, client};
        // Dragged by its title bar; it stays where it is left.
        const title = box.querySelector(".titlebar");
        title.addEventListener("pointerdown", (e) => {
            if (e.target !== title && !e.target.classList.contains("caption")) return;
            title.setPointerCapture(e.pointerId);
            const x = e.clientX - box.offsetLeft, y = e.clientY - box.offsetTop;
            const move = (m) => { box.style.left = `${m.clientX - x}px`; box.style.top = `${m.clientY - y}px`; box.style.transform = "none"; };
            const up = () => { title.removeEventListener("pointermove", move); title.removeEventListener("pointerup", up); };
            title.addEventListener("pointermove", move);
            title.addEventListener("pointerup", up);
        });
    }
    const {box, ok, closeBox} = Page.about;
    const close = ShowModal(box, null, ok);
    ReflowAbout(Page.about.client);  // on a narrow screen, once it is in the page
    ok.onclick = close;
    closeBox.onclick = close;
    // Enter presses OK; there is no cancel button, so Escape does nothing.
    box.onkeydown = (e) => {
        if (e.key === "Enter") { e.preventDefault(); close(); }
        if (e.key === "Escape") e.preventDefault();
    };
}

// ---- The Start command: read, validate, run.
function BrowserSymbols() {
    // The browser's own language (Intl's default), as the desktop follows the locale.
    const parts = new Intl.NumberFormat(undefined, {signDisplay: "always"}).formatToParts(-1.5);
    const plus = new Intl.NumberFormat(undefined, {signDisplay: "always"}).formatToParts(1.5);
    const exponent = new Intl.NumberFormat(undefined, {notation: "scientific"}).formatToParts(1.5e-5);
    const find = (list, type, fallback) => (list.find((p) => p.type === type) || {value: fallback}).value;
    return [find(parts, "decimal", "."), find(parts, "minusSign", "-"), find(plus, "plusSign", "+"),
            find(exponent, "exponentSeparator", "e")];
}

// The entries' texts and the method, handed to the module as they stand.
function HandEntries(module) {
    const layout = RK2_LAYOUT.main;
    module.ccall("rk2_set_symbols", null, ["string", "string", "string", "string"], BrowserSymbols());
    for (const edit of layout.edits)
        module.ccall("rk2_set_entry", null, ["string", "string"], [edit.name, Page.parts[edit.name].value]);
    const spin = Page.parts[layout.spinEdit.name];
    module.ccall("rk2_set_entry", null, ["string", "string"], [layout.spinEdit.name, spin.value]);
    const checked = Page.parts[layout.radioGroup.name].querySelector("input:checked");
    module.ccall("rk2_set_method", null, ["number"], [checked ? Number(checked.value) : -1]);
    module.ccall("rk2_set_exact", null, ["number"], [Page.preciseExact ? 1 : 0]);
}

async function StartCommand(module) {
    const layout = RK2_LAYOUT.main;
    HandEntries(module);
    const spin = Page.parts[layout.spinEdit.name];
    const outcome = module.ccall("rk2_press", "number", [], []);
    if (module.ccall("rk2_spin_reset", "number", [], [])) spin.value = String(layout.spinEdit.minimum);
    if (outcome !== 0) {
        // When the box closes, the entry the press failed at, its text selected, so it can be typed over.
        const failing = Page.parts[module.ccall("rk2_failing_entry", "string", [], [])];
        await ShowMessage(module.ccall("rk2_text", "string", [], []), false, () => failing);
        return;
    }
    const pointer = module.ccall("rk2_params", "number", [], []);
    RunInWorker(module.HEAPF64.slice(pointer >> 3, (pointer >> 3) + module._rk2_params_width()));
}

// ---- The run options in the page's address (rules/RunOptions.*): the
// entries filled from it once the page is ready, and given back from them.

// The two error charts on their logarithmic scale, or back on the linear one
// («Логарифмическая шкала», log=1): one scale for both, as the link names it.
function SetErrorChartsLogarithmic(on) {
    for (const [name, chart] of Object.entries(Page.charts))
        if (RK2_CHART_MENU.logScaleCharts.includes(name)) chart.SetLogarithmic(on);
}

// "index.html?a=2&method=heun&tol=1e-6&run=1": fills the entries and the
// method; an item that does not read is named in a message after the entries
// are filled, and nothing starts; run=1 presses Start. Keys it does not know
// (utm_source=, fbclid=) are passed over; log=1 puts the error charts on their
// logarithmic scale.
function ApplyAddress(module) {
    const layout = RK2_LAYOUT.main;
    module.ccall("rk2_set_symbols", null, ["string", "string", "string", "string"], BrowserSymbols());
    const settings = module.ccall("rk2_address_settings", "string", ["string"], [window.location.search]);
    let failing = null, start = false;
    for (const line of settings.split("\n").filter(Boolean)) {
        const [kind, name, text] = line.split("\t");
        if (kind === "entry") {
            // As written, as if typed there: a value that does not fit is named below (the spin
            // edit brings one beyond its bounds into them once the focus leaves it).
            Page.parts[name].value = text;
        } else if (kind === "method") {
            Page.parts[`${layout.radioGroup.name}${name}`].checked = true;
        } else if (kind === "exact") {
            Page.preciseExact = name === "1";
        } else if (kind === "message") {
            failing = name;
        } else if (kind === "start") {
            start = true;
        } else if (kind === "log") {
            SetErrorChartsLogarithmic(true);
        }
    }
    // What does not fit is named; when its box closes, the first entry it filled has the focus, its text selected.
    if (failing !== null) ShowMessage(module.ccall("rk2_address_message", "string", [], []), false, failing ? () => Page.parts[failing] : null);
    else if (start) StartCommand(module);
}

// The page's entries as a link to the page that fills them again.
function EntriesLink(module) {
    HandEntries(module);
    return PageAddress() + module.ccall("rk2_entries_link", "string", [], []);
}

// The page's own address, without its query.
function PageAddress() {
    return window.location.href.replace(/[?#].*$/, "");
}

// A view's drawing data from the run record in the worker (null before any run).
function AskView(view) {
    if (!Page.worker) return Promise.resolve(null);
    const id = Page.viewsAsked = (Page.viewsAsked || 0) + 1;
    return new Promise((resolve) => {
        Page.views.set(id, resolve);
        Page.worker.postMessage({view: {...view, id}});
    });
}

// The run record's own size in the worker, and the steps it holds.
function RecordMemory() {
    if (!Page.worker) return Promise.resolve(null);
    return new Promise((resolve) => {
        Page.memoryAsked = resolve;
        Page.worker.postMessage({memory: true});
    });
}

function WorkerSource() {
    return `var _scriptDir = undefined;\nvar Rk2Module = ${Rk2Module.toString()};\n(${Rk2WorkerMain.toString()})();\n`;
}

function NewWorker() {
    const url = URL.createObjectURL(new Blob([WorkerSource()], {type: "text/javascript"}));
    const worker = new Worker(url);
    URL.revokeObjectURL(url);
    Page.views = new Map();
    worker.onmessage = (event) => {
        const m = event.data;
        if (m.batch) return AddBatch(m.batch);
        if (m.view !== undefined) {
            Page.views.get(m.view)(m.data);
            return Page.views.delete(m.view);
        }
        if (m.memory) return Page.memoryAsked(m.memory);
        if (m.warm) {
            Page.engineWarm = true;
            return TChart.WarmUpAll(() => Page.running, () => { Page.chartsWarm = true; });
        }
        if (m.csv) return Page.csvAsked(m.csv);
        if (m.attempt) return WordsAttempt(Page.module, m.attempt);
        if (m.progress) return (Page.progress = m.progress);
        RunEnded(m);
    };
    return worker;
}

// params: the run's row (rk2_params), its exact solution last.
function RunStarted(params) {
    // Clears every series; row 0 of the reports is the seed of each error curve.
    Page.reports.clear();
    Page.module._rk2_reports_clear();
    WordsRunStarted(Page.module, params);
    for (const chart of Object.values(Page.charts)) {
        chart.Clear();
        chart.UndoZoom();  // a new run starts un-zoomed
    }
}

function AddBatch(values) {
    Page.reports.append(values);
    const module = Page.module, rows = values.length / Page.reports.width;
    const pointer = module._malloc(values.length * 8);
    module.HEAPF64.set(values, pointer >> 3);
    module._rk2_reports_take(pointer, rows);  // the axes follow every step, as the desktop's
    WordsAdd(module, pointer, rows);
    module._free(pointer);
    Page.steps = Page.reports.count - 1;
    // The worker holds back once it is reportsAhead reports ahead of the page:
    // it hears how far the page has come every quarter of that, not every batch.
    if (Page.steps - Page.takenSaid >= Page.reportsAhead / 4) {
        Page.worker.postMessage({taken: Page.steps});
        Page.takenSaid = Page.steps;
    }
    for (const chart of Object.values(Page.charts)) chart.Changed();
}

// The entries and the method while a run goes on: disabled, as a screen
// reader announces it, and taking no input, so that they say what the charts
// draw (rules/RunInput.h). The focus one of them had comes back after the run.
function HoldParts(held) {
    const parts = Page.module.ccall("rk2_parts_held_during_run", "string", [], []).split("\n").filter(Boolean)
        .map((name) => Page.parts[name].closest(".spinedit") || Page.parts[name]);
    if (held && parts.some((part) => part.contains(document.activeElement))) Page.heldFocus = document.activeElement;
    for (const part of parts) {
        for (const control of part.matches("input") ? [part] : part.querySelectorAll("input, button")) control.disabled = held;
        if (part.getAttribute("role") === "radiogroup") part.setAttribute("aria-disabled", String(held));
    }
    if (!held && Page.heldFocus && (document.activeElement === document.body || !document.activeElement)) Page.heldFocus.focus();
    if (!held) Page.heldFocus = null;
}

function SetRunning(running) {
    Page.running = running;
    HoldParts(running);
    TChart.FrameInterval = running ? Page.runFrameInterval : 0;
    TChart.ViewInterval = running ? Page.runViewInterval : 0;
    const button = Page.parts.bbtnCalcStart;
    button.querySelector(".caption").textContent = running ? PageText("Стоп") : button.dataset.caption;
    button.classList.toggle("stop", running);
    document.body.classList.toggle("busy", running);
}

function RunInWorker(params) {
    if (!Page.worker) Page.worker = NewWorker();
    RunStarted(params);
    Page.steps = 0;
    Page.takenSaid = 0;  // what the worker was last told the page has taken in
    Page.shownRun = {params, stoppedAfter: null, stoppedAttempts: null};  // what «Сохранить данные…» and «Сохранить попытки…» save
    Page.stopCause = null;
    Page.runStarted = performance.now();
    Page.progress = null;
    Page.paused = false;
    ShowProgress(Page.module);
    SetRunning(true);
    Page.worker.postMessage({params, ahead: Page.reportsAhead, pauseAfter: Page.pauseAfter});
    Page.pauseAfter = 0;
}

// The run's end, with every report made before it (the record's count says how many).
function RunEnded(end) {
    Page.lastRun = {steps: Page.steps, recordSteps: end.steps, recordBytes: end.recordBytes, stopped: end.stopped,
                    milliseconds: performance.now() - Page.runStarted, engineMilliseconds: end.milliseconds};
    SetRunning(false);
    StopProgress();
    if (end.stopped) Page.shownRun.stoppedAfter = Page.steps;
    if (end.stopped) Page.shownRun.stoppedAttempts = end.summary[1] + end.summary[2];  // accepted and rejected: no fault stopped it
    if (end.stopped) WordsRunStopped(Page.module, Page.stopCause, end.summary);
    else WordsRunEnded(Page.module, end.summary);
    if (end.end === 1) ShowMessage(end.text, true);
}

// Ends the run after the step in hand: the worker stops between two slices
// and sends what it made before it ends; all of it stays on the charts.
// cause: StopCauses.escKey or StopCauses.stopButton, for the announcement.
const StopCauses = {escKey: 0, stopButton: 1};  // as rk2_words_run_stopped numbers them
function StopRun(cause) {
    if (!Page.running) return;
    if (Page.stopCause === null) Page.stopCause = cause;
    Page.worker.postMessage({stop: true});
}

// Esc ends a run whatever has the focus, taken before anything in the page
// can keep it (a screen reader hands the key on to the page as it came);
// but an open menu or box takes it first (rules/RunInput.h).
document.addEventListener("keydown", (e) => {
    if (e.key !== "Escape" || !Page.running) return;
    if (Page.module.ccall("rk2_escape_taker", "number", ["number", "number"], [Boolean(PopupMenu.open), Boolean(Page.modal)]) !== 0) return;
    e.preventDefault();
    StopRun(StopCauses.escKey);
}, true);

// F8 pauses a run and, paused, lets it go on; F9 pauses it too and, paused,
// has it make one attempt (held down, one after another). Taken whatever has
// the focus, as Esc; an open menu or box keeps them.
document.addEventListener("keydown", (e) => {
    if ((e.key !== "F8" && e.key !== "F9") || !Page.running || PopupMenu.open || Page.modal) return;
    e.preventDefault();
    if (e.key === "F9") {
        Page.worker.postMessage({step: true});
        Page.paused = true;
    } else if (!e.repeat) {
        Page.worker.postMessage({pause: true});
        Page.paused = !Page.paused;
        if (!Page.paused) ShowProgress(Page.module);  // going on: the line shows the progress again
    }
}, true);

// F6 goes between the entries and the charts: to the first chart from
// anywhere else, back to the entry last left from a chart.
document.addEventListener("keydown", (e) => {
    if (e.key !== "F6" || Page.modal || e.ctrlKey || e.altKey || e.metaKey) return;
    e.preventDefault();
    const charts = ChartOrder.map((name) => Page.parts[name]);
    if (charts.includes(document.activeElement)) (Page.lastEntry || Page.parts[RK2_LAYOUT.main.tabOrder[0]]).focus();
    else charts[0].focus();
});
document.addEventListener("focusin", (e) => {
    if (Page.parts.MForm && Page.parts.MForm.contains(e.target) && !ChartOrder.includes(e.target.id)) Page.lastEntry = e.target;
});

Rk2Module().then((module) => {
    Page.module = module;
    module.ccall("rk2_set_language", null, ["string"], [RK2_LANGUAGE]);
    TChart.ArrowIsItsEnds = (x0, y0, x1, y1) => module._rk2_arrow_is_its_ends(x0, y0, x1, y1) === 1;
    Page.worker = NewWorker();  // compiles its engine while the entries are typed, not after Start
    BuildWindow(module);
    MakeAccessible(module);
    document.body.classList.add("ready");
    ApplyAddress(module);
});
