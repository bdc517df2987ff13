// What leaves the page from a chart's menu: the chart's picture (PNG at the
// screen's device pixels, SVG drawn by the chart's own rules) and the run's
// data (CSV from the engine's writer in the worker's module), by the browser's
// ordinary download; the picture to the clipboard where the browser allows it.
"use strict";

function Download(blob, name) {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
}

// The chart as shown, at device pixels.
function ChartPng(chart) {
    return new Promise((resolve) => chart.canvas.toBlob(resolve, "image/png"));
}

async function ChartSvg(chart) {
    const layout = chart.lastLayout;
    const g = new TSvgContext(layout.width, layout.height);
    await chart.DrawPicture(g);
    return new Blob([g.Text()], {type: "image/svg+xml"});
}

async function SaveChartPicture(chart, stem, extension) {
    Download(extension === "svg" ? await ChartSvg(chart) : await ChartPng(chart), `${stem}.${extension}`);
}

// The clipboard takes the picture while the click still counts as the
// user's: the write is asked for at once, with the picture to come.
async function CopyChartPicture(chart) {
    try {
        if (!navigator.clipboard || !navigator.clipboard.write || typeof ClipboardItem === "undefined") throw new Error("no clipboard");
        await navigator.clipboard.write([new ClipboardItem({"image/png": ChartPng(chart)})]);
    } catch (refused) {
        await ShowMessage(RK2_CHART_MENU.noClipboard, false);
    }
}

// The entries as they are now, as a link that opens the page filled and
// running; the box that says so gives it again (to copy by hand where the
// browser keeps the clipboard from the page) with the matching command lines.
async function CopyEntriesLink(module) {
    HandEntries(module);
    const address = PageAddress();
    const logErrors = Page.charts.chartDiff.Logarithmic() ? 1 : 0;
    const handOut = (part) => module.ccall("rk2_hand_out", "string", ["number", "string", "number"], [part, address, logErrors]);
    // Entries that do not read are named instead: such a link would not give the run.
    const refusal = handOut(3);
    if (refusal) return ShowMessage(refusal, false);
    let copied = true;
    try {
        if (!navigator.clipboard || !navigator.clipboard.writeText) throw new Error("no clipboard");
        await navigator.clipboard.writeText(handOut(0));
    } catch (refused) {
        copied = false;
    }
    await ShowMessage(handOut(copied ? 1 : 2), false);
}

// The CSV of the run the charts show, as rk2trace prints it for the same
// entries; a run the user ended stops after its last drawn step, as the window's file does.
async function SaveRunData() {
    const run = Page.shownRun;
    if (!run) return;
    await SaveRunCsv({params: run.params, steps: run.stoppedAfter === null ? -1 : run.stoppedAfter, stepsAttempts: run.stoppedAttempts},
                     RK2_CHART_MENU.dataFileName);
}

// Its attempts, as rk2trace --attempts prints them; a run the user ended stops
// after its last attempt, as the window's file does.
async function SaveRunAttempts() {
    const run = Page.shownRun;
    if (!run) return;
    await SaveRunCsv({params: run.params, attempts: run.stoppedAttempts === null ? -1 : run.stoppedAttempts},
                     RK2_CHART_MENU.attemptsFileName);
}

async function SaveRunCsv(asked, name) {
    const bytes = await new Promise((resolve) => {
        Page.csvAsked = resolve;
        Page.worker.postMessage({csv: asked});
    });
    Download(new Blob([bytes], {type: "text/csv"}), name);
}
