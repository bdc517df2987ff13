// What a screen reader is told in the page, as the window tells it: the
// charts are pictures named by their titles and described by what the run
// gave, the end of a run is announced once, politely, F1 opens the About
// window. The words come from the C++ rule (rules/RunWords.*) in the module.
"use strict";

const ChartOrder = ["chartPath", "chartDiff", "chartGlobDiff"];  // as rk2_words_chart numbers them

function MakeAccessible(module) {
    const layout = RK2_LAYOUT.main;
    for (const name of ChartOrder) {
        const canvas = Page.parts[name];
        canvas.setAttribute("role", "img");
        canvas.setAttribute("aria-label", Page.charts[name].config.title.replace(/\s+/g, " ").trim());
        // Hidden, it is still read as the description, and not twice in reading.
        const description = Make("div", null, canvas.parentElement, `${name}Description`);
        description.hidden = true;
        canvas.setAttribute("aria-describedby", description.id);
    }
    DescribeCharts(module);
    const live = Make("div", "offscreen", document.body, "runAnnouncement");
    live.setAttribute("role", "status");
    live.setAttribute("aria-live", "polite");
    live.setAttribute("aria-atomic", "true");

    // The spin edit is a spin button with its value and bounds; its arrows are for the mouse.
    const spin = Page.parts[layout.spinEdit.name];
    spin.setAttribute("role", "spinbutton");
    spin.setAttribute("aria-valuemin", String(layout.spinEdit.minimum));
    spin.setAttribute("aria-valuemax", String(layout.spinEdit.maximum));
    const spinValue = () => {
        spin.setAttribute("aria-valuenow", String(module.ccall("rk2_spin_value", "number", ["string"], [spin.value])));
        if (module.ccall("rk2_spin_is_integer", "number", ["string"], [spin.value])) spin.removeAttribute("aria-valuetext");
        else spin.setAttribute("aria-valuetext", spin.value);
    };
    for (const event of ["input", "keyup", "blur"]) spin.addEventListener(event, spinValue);
    for (const name of ["Up", "Down"]) {
        const arrow = Page.parts[`${layout.spinEdit.name}${name}`];
        arrow.setAttribute("aria-hidden", "true");
        arrow.addEventListener("mouseup", spinValue);
    }
    spinValue();

    const radio = Page.parts[layout.radioGroup.name];
    const legend = radio.querySelector(".legend");
    legend.id = `${layout.radioGroup.name}Caption`;
    radio.setAttribute("aria-labelledby", legend.id);
    radio.querySelectorAll("input").forEach((item, index) => item.setAttribute("aria-label", RK2_LAYOUT.accessible.radioItems[index]));

    const names = RK2_LAYOUT.accessible;
    for (const {caption, entries} of names.entryGroups)
        for (const entry of entries) Page.parts[entry].setAttribute("aria-describedby", caption);
    for (const splitter of layout.splitters) {
        const element = Page.parts[splitter.name];
        element.setAttribute("role", "separator");
        element.setAttribute("aria-orientation", splitter.dock === "top" ? "horizontal" : "vertical");
        element.setAttribute("aria-label", names.splitter);
    }
    // The About window, made on the first opening, reads whole as it opens.
    const about = document.createElement("div");
    about.id = "aboutDescription";
    about.hidden = true;
    about.textContent = names.about;
    document.body.appendChild(about);
    Page.parts.ImgProgLogo.alt = names.logo;
    Page.parts.imgEquation.alt = names.equation;

    document.addEventListener("keydown", (e) => {
        if (e.key !== "F1") return;
        e.preventDefault();  // not the browser's help
        if (!Page.modal) ShowAbout();
    });
}

function DescribeCharts(module) {
    ChartOrder.forEach((name, index) => {
        document.getElementById(`${name}Description`).textContent = module.ccall("rk2_words_chart", "string", ["number"], [index]);
    });
}

// Said politely, and shown on the line under the charts.
function Announce(text) {
    document.getElementById("runAnnouncement").textContent = text;
    Page.parts.labRunState.textContent = text;
}

// ---- A run's words: its reports go to the module as the charts get them.
// params: the run's row (rk2_params): the words name the exact solution it is
// measured against, and a tolerance below that solution's own error.
function WordsRunStarted(module, params) {
    const pointer = module._malloc(params.length * 8);
    module.HEAPF64.set(params, pointer >> 3);
    Announce(module.ccall("rk2_words_run_started", "string", ["number"], [pointer]));
    module._free(pointer);
}

// The line under the charts shows where the run stands, a few times a second (the worker's progress).
const ProgressMilliseconds = 250;
function ShowProgress(module) {
    StopProgress();
    Page.progressTimer = setInterval(() => {
        if (!Page.progress) return;
        const [t, step, accepted, rejected] = Page.progress;
        Page.parts.labRunState.textContent =
            module.ccall("rk2_words_progress", "string", ["number", "number", "number", "number"], [t, accepted, rejected, step]);
    }, ProgressMilliseconds);
}

function StopProgress() {
    clearInterval(Page.progressTimer);
    Page.progressTimer = null;
}

// rows reports at pointer in the module's memory.
function WordsAdd(module, pointer, rows) {
    module._rk2_words_add(pointer, rows);
}

// summary: [end, accepted, rejected] as the worker's module gives them (rk2_run_summary).
function WordsRunEnded(module, summary) {
    DescribeCharts(module);
    Announce(module.ccall("rk2_words_run_ended", "string", ["number", "number", "number"], summary));
}

// attempt: a paused run's last attempt as the worker sends it (rk2_run_last_attempt).
// The line shows them in place of the progress until the run goes on (page.js).
function WordsAttempt(module, attempt) {
    const [t, step, , , , , estimate, decision] = attempt;
    StopProgress();
    Announce(module.ccall("rk2_words_attempt", "string", ["number", "number", "number", "number"], [t, step, estimate, decision]));
}

// cause: what stopped it (StopCauses in page.js); summary: [end, accepted, rejected] as the worker sends it.
function WordsRunStopped(module, cause, summary) {
    DescribeCharts(module);
    Announce(module.ccall("rk2_words_run_stopped", "string", ["number", "number", "number"], [cause, summary[1], summary[2]]));
}
