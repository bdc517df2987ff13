// A drawing context that writes SVG: the part of the canvas's 2D context the
// charts draw with (chart.js), so that a chart's SVG picture comes from the
// very drawing that paints it on the screen.
"use strict";

class TSvgPath {
    constructor() { this.d = []; }
    moveTo(x, y) { this.d.push(`M${SvgNumber(x)} ${SvgNumber(y)}`); }
    lineTo(x, y) { this.d.push(`L${SvgNumber(x)} ${SvgNumber(y)}`); }
    rect(x, y, w, h) { this.d.push(`M${SvgNumber(x)} ${SvgNumber(y)}h${SvgNumber(w)}v${SvgNumber(h)}h${SvgNumber(-w)}Z`); }
    closePath() { this.d.push("Z"); }
    get text() { return this.d.join(""); }
}

// Three decimals are far below a pixel.
function SvgNumber(value) {
    return String(Math.round(value * 1000) / 1000);
}

function SvgEscaped(text) {
    return String(text).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/"/g, "&quot;");
}

class TSvgContext {
    constructor(width, height) {
        this.width = width;
        this.height = height;
        this.parts = [];
        this.definitions = [];
        this.ids = 0;
        this.state = {fillStyle: "#000", strokeStyle: "#000", lineWidth: 1, font: "10px sans-serif", textAlign: "start",
                      textBaseline: "alphabetic", dash: [], transform: [1, 0, 0, 1, 0, 0], groups: 0};
        this.saved = [];
        this.path = new TSvgPath();
        this.measurer = document.createElement("canvas").getContext("2d");
        this.dotPatterns = new Map();
    }
    // The drawing state, as a canvas context has it.
    get fillStyle() { return this.state.fillStyle; } set fillStyle(v) { this.state.fillStyle = v; }
    get strokeStyle() { return this.state.strokeStyle; } set strokeStyle(v) { this.state.strokeStyle = v; }
    get lineWidth() { return this.state.lineWidth; } set lineWidth(v) { this.state.lineWidth = v; }
    get font() { return this.state.font; } set font(v) { this.state.font = v; }
    get textAlign() { return this.state.textAlign; } set textAlign(v) { this.state.textAlign = v; }
    get textBaseline() { return this.state.textBaseline; } set textBaseline(v) { this.state.textBaseline = v; }
    setLineDash(dash) { this.state.dash = [...dash]; }
    setTransform(a, b, c, d, e, f) { this.state.transform = [a, b, c, d, e, f]; }
    getTransform() { return new DOMMatrix(this.state.transform); }
    save() {
        this.saved.push(this.state);
        this.state = {...this.state, dash: [...this.state.dash], groups: 0};  // groups opened since the save
    }
    restore() {
        for (let i = 0; i < this.state.groups; i++) this.parts.push("</g>");
        const state = this.saved.pop();
        if (state) this.state = state;
    }
    measureText(text) {
        this.measurer.font = this.state.font;
        return this.measurer.measureText(text);
    }
    NewPath() { return new TSvgPath(); }
    // A pen of small dots, as SmallDots (chart.js) makes it: every other pixel.
    SmallDots(colour) {
        if (!this.dotPatterns.has(colour)) {
            const id = `dots${++this.ids}`;
            this.definitions.push(`<pattern id="${id}" width="2" height="2" patternUnits="userSpaceOnUse">`
                + `<rect width="1" height="1" fill="${colour}"/><rect x="1" y="1" width="1" height="1" fill="${colour}"/></pattern>`);
            this.dotPatterns.set(colour, `url(#${id})`);
        }
        return this.dotPatterns.get(colour);
    }

    beginPath() { this.path = new TSvgPath(); }
    moveTo(x, y) { this.path.moveTo(x, y); }
    lineTo(x, y) { this.path.lineTo(x, y); }
    rect(x, y, w, h) { this.path.rect(x, y, w, h); }
    closePath() { this.path.closePath(); }
    fill(path = this.path) {
        if (path.d.length) this.parts.push(`<path${this.Transform()} d="${path.text}" fill="${this.state.fillStyle}"/>`);
    }
    stroke(path = this.path) {
        if (path.d.length) this.parts.push(`<path${this.Transform()} d="${path.text}" fill="none"${this.Pen()}/>`);
    }
    clip() {
        const id = `clip${++this.ids}`;
        this.definitions.push(`<clipPath id="${id}"><path${this.Transform()} d="${this.path.text}"/></clipPath>`);
        this.parts.push(`<g clip-path="url(#${id})">`);
        this.state.groups++;
    }
    fillRect(x, y, w, h) {
        this.parts.push(`<rect${this.Transform()} x="${SvgNumber(x)}" y="${SvgNumber(y)}" width="${SvgNumber(w)}" height="${SvgNumber(h)}" fill="${this.state.fillStyle}"/>`);
    }
    strokeRect(x, y, w, h) {
        this.parts.push(`<rect${this.Transform()} x="${SvgNumber(x)}" y="${SvgNumber(y)}" width="${SvgNumber(w)}" height="${SvgNumber(h)}" fill="none"${this.Pen()}/>`);
    }
    // The text from its start on its alphabetic baseline, both found from the
    // canvas's own metrics for the alignment and baseline asked for, so that
    // it stands where the canvas puts it.
    fillText(text, x, y) {
        this.measurer.font = this.state.font;
        this.measurer.textBaseline = this.state.textBaseline;
        const metrics = this.measurer.measureText(text);
        const shift = {center: 0.5, right: 1, end: 1}[this.state.textAlign] || 0;
        const start = x - shift * metrics.width, baseline = y - metrics.alphabeticBaseline;
        this.parts.push(`<text${this.Transform()} x="${SvgNumber(start)}" y="${SvgNumber(baseline)}" style="font: ${SvgEscaped(this.state.font)}; white-space: pre"`
            + ` fill="${this.state.fillStyle}">${SvgEscaped(text)}</text>`);
    }

    Transform() {
        const [a, b, c, d, e, f] = this.state.transform;
        return a === 1 && b === 0 && c === 0 && d === 1 && e === 0 && f === 0 ? ""
            : ` transform="matrix(${[a, b, c, d, e, f].map(SvgNumber).join(" ")})"`;
    }
    Pen() {
        const dash = this.state.dash.length ? ` stroke-dasharray="${this.state.dash.join(" ")}"` : "";
        return ` stroke="${this.state.strokeStyle}" stroke-width="${SvgNumber(this.state.lineWidth)}"${dash}`;
    }
    // The whole picture, closing any group a missing restore left open.
    Text() {
        const open = this.state.groups + this.saved.reduce((n, s) => n + s.groups, 0);
        return `<?xml version="1.0" encoding="UTF-8"?>\n<svg xmlns="http://www.w3.org/2000/svg" width="${this.width}" height="${this.height}"`
            + ` viewBox="0 0 ${this.width} ${this.height}">\n<defs>${this.definitions.join("")}</defs>\n`
            + this.parts.join("\n") + "</g>".repeat(open) + "\n</svg>\n";
    }
}
