// A screen narrower than the window (a phone, or a desktop browser zoomed in
// far): the page keeps the window's layout where it fits and reflows below
// that. The entries come first, their rows as the window has them, wrapped
// where the screen ends, in text of at least 12 CSS pixels; then each chart
// across the whole width, at least 200 pixels tall. Nothing moves in the
// page's order, so the Tab key and a screen reader go as in the window.
"use strict";

const Reflow = {
    on: false,
    placed: new Map(),  // each element moved: its place in the window's layout
    margin: 6,
    gap: 8,
    chartText: 13 / 11,  // the charts' text at 13 pixels (11 in the window)
};

// Whether the window's layout fits the page's visible width (a classic scroll bar takes from it).
function WindowFits(layout) {
    return document.documentElement.clientWidth >= layout.minimum[0];
}

function KeepPlace(element) {
    if (!Reflow.placed.has(element)) Reflow.placed.set(element, element.getAttribute("style") || "");
}

// Back to the window's layout: every moved element where it was.
function UndoReflow() {
    if (!Reflow.on) return;
    for (const [element, style] of Reflow.placed) element.setAttribute("style", style);
    Reflow.placed.clear();
    Reflow.on = false;
    TChart.TextScale = 1;
    document.body.classList.remove("reflow");
}

// The box an element had in the window's layout, in its parent.
function WindowBox(element) {
    const box = {left: 0, top: 0, width: 0, height: 0};
    const probe = document.createElement("div");
    probe.setAttribute("style", Reflow.placed.get(element) ?? element.getAttribute("style") ?? "");
    for (const key of Object.keys(box)) box[key] = parseFloat(probe.style[key]) || 0;
    return box;
}

// The size an element takes in the reflowed page.
function FlowSize(element, box) {
    if (element.matches(".label, .languages")) {
        element.style.width = "auto";
        element.style.height = "auto";
        return {width: element.offsetWidth, height: element.offsetHeight};
    }
    if (element.matches("input.edit")) return {width: Math.round(box.width * 1.4), height: 28};
    if (element.matches(".spinedit")) return {width: Math.round(box.width * 1.4) + 44, height: 28};  // and its two buttons side by side
    if (element.classList.contains("radiogroup")) return {width: Math.round(box.width * 1.3), height: Math.round(box.height * 1.25)};
    return {width: box.width, height: box.height};
}

// Lays out the parts of a container the window places by hand: the window's
// rows in their order, each part of a row after the one before, a label kept
// with the entry after it, a new line where the width ends. Gives the height.
function FlowParts(container, width) {
    const parts = [...container.children].filter((e) => e.style.position !== "static" && !e.classList.contains("offscreen")
                                                       && getComputedStyle(e).display !== "none" && !e.dataset.dock);
    const boxes = new Map(parts.map((e) => { KeepPlace(e); return [e, WindowBox(e)]; }));
    parts.sort((a, b) => boxes.get(a).top - boxes.get(b).top || boxes.get(a).left - boxes.get(b).left);
    // The tall controls (the method's choice, the Start button) go last, side by side, after the entries.
    const tall = parts.filter((e) => boxes.get(e).height > 30 && !e.classList.contains("picture"));
    parts.splice(0, parts.length, ...parts.filter((e) => !tall.includes(e)), ...tall);
    const rows = [];
    for (const part of parts) {
        if (part === tall[0]) {
            rows.push({top: Infinity, parts: [...tall]});
            break;
        }
        const row = rows.at(-1);
        if (row && boxes.get(part).top < row.top + 12) row.parts.push(part);
        else rows.push({top: boxes.get(part).top, parts: [part]});
    }
    const {margin, gap} = Reflow;
    let y = margin;
    for (const row of rows) {
        row.parts.sort((a, b) => boxes.get(a).left - boxes.get(b).left);
        const units = [];
        for (let i = 0; i < row.parts.length; i++) {
            const part = row.parts[i], next = row.parts[i + 1];
            const keepsNext = part.classList.contains("label") && next && next.matches("input, .spinedit");
            units.push(keepsNext ? [part, row.parts[++i]] : [part]);
        }
        let line = [], x = margin;
        const place = () => {
            const height = Math.max(...line.map((p) => p.size.height));
            for (const p of line)
                Object.assign(p.element.style, {left: `${p.x}px`, top: `${y + Math.round((height - p.size.height) / 2)}px`,
                                                width: `${p.size.width}px`, height: `${p.size.height}px`});
            y += height + gap;
            line = [];
            x = margin;
        };
        for (const unit of units) {
            const sized = unit.map((element) => ({element, size: FlowSize(element, boxes.get(element))}));
            const unitWidth = sized.reduce((sum, p) => sum + p.size.width, 0) + 4 * (sized.length - 1);
            if (line.length && x + unitWidth > width - margin) place();
            for (const p of sized) {
                line.push({...p, x});
                x += p.size.width + 4;
            }
            x += gap - 4;
        }
        if (line.length) place();
    }
    return y - gap + margin;
}

// The reflowed page for the window's table of areas.
function ReflowWindow(form, layout) {
    Reflow.on = true;
    document.body.classList.add("reflow");
    TChart.TextScale = Reflow.chartText;
    const width = document.documentElement.clientWidth;
    const part = (name) => Page.parts[name];
    const set = (element, left, top, w, h) => {
        KeepPlace(element);
        Object.assign(element.style, {left: `${left}px`, top: `${top}px`, width: `${w}px`, height: `${h}px`});
    };
    for (const splitter of layout.splitters) {
        KeepPlace(part(splitter.name));
        part(splitter.name).style.display = "none";
    }
    let y = 0;
    // The panels of entries, one under another, each as tall as its parts need.
    const entryPanel = (a) => a.dock !== "bottom" && !a.name.startsWith("chart") && !layout.areas.some((c) => c.parent === a.name && c.name.startsWith("chart"));
    for (const area of layout.areas.filter(entryPanel)) {
        const element = part(area.name);
        if (area.parent) continue;
        let inner = 1;
        for (const child of layout.areas.filter((a) => a.parent === area.name)) {
            const panel = part(child.name);
            KeepPlace(panel);
            panel.style.width = `${width - 2}px`;
            const height = FlowParts(panel, width - 2);
            set(panel, 1, inner, width - 2, height);  // inside its holder's bevel
            inner += height;
        }
        set(element, 0, y, width, inner + 1);
        y += inner + 1;
    }
    // The charts across the whole width: the trajectories nearly square, the
    // errors lower; none taller than the screen, less a strip of what is
    // around it (the screen's least height at this width, so that a browser's
    // bar that comes and goes as the page scrolls does not resize them).
    const screen = document.documentElement.clientHeight;
    if (Reflow.screenWidth !== width || screen < Reflow.screenHeight) Object.assign(Reflow, {screenWidth: width, screenHeight: screen});
    for (const area of layout.areas.filter((a) => a.name.startsWith("chart"))) {
        const chart = part(area.name);
        const height = Math.min(Math.max(200, Math.round(width * (area.name === "chartPath" ? 0.8 : 0.55))), Reflow.screenHeight - 40);
        const holder = area.parent ? part(area.parent) : null;
        if (holder) {
            set(holder, 0, y, width, height + 2);
            set(chart, 1, 1, width - 2, height);
        } else {
            set(chart, 0, y, width, height);
        }
        y += height + (holder ? 2 : 0) + Reflow.gap;
    }
    // The parts under the charts (the run's line) across the width, as tall as their text wraps to.
    for (const area of layout.areas.filter((a) => a.dock === "bottom")) {
        const element = part(area.name);
        let height = area.box[3];
        for (const label of layout.labels.filter((l) => l.parent === area.name)) {
            const text = part(label.name);
            KeepPlace(text);
            Object.assign(text.style, {width: `${width - 2 * label.box[0]}px`, height: "auto"});
            height = Math.max(height, text.offsetHeight + 2 * label.box[1] + 1);
        }
        set(element, 0, y, width, height);
        y += height;
    }
    KeepPlace(form);
    form.style.width = `${width}px`;
    form.style.height = `${y}px`;
}

// The About window reflowed the same way where it is wider than the screen.
function ReflowAbout(client) {
    if (!Reflow.on) return;
    const width = Math.min(RK2_LAYOUT.about.client[0], document.documentElement.clientWidth - 10);
    KeepPlace(client);
    client.style.width = `${width}px`;
    client.style.height = `${FlowParts(client, width)}px`;
}
