// The page's charts: arrow and area series drawn on a canvas, with axes,
// legend, zoom, un-zoom and pan. Points arrive in batches; a chart repaints at
// most once per animation frame.
"use strict";

// A growable list of doubles.
class TValues {
    constructor(width) { this.width = width; this.data = new Float64Array(1024 * width); this.count = 0; }
    clear() { this.count = 0; }
    push(...values) {
        if ((this.count + 1) * this.width > this.data.length) {
            const grown = new Float64Array(this.data.length * 2);
            grown.set(this.data);
            this.data = grown;
        }
        this.data.set(values, this.count * this.width);
        this.count++;
    }
}

// Day counts from 30 December 1899, written as dd.MM.yyyy.
function DateLabel(days) {
    const date = new Date(Date.UTC(1899, 11, 30) + Math.round(days) * 86400000);
    const two = (n) => String(n).padStart(2, "0");
    return `${two(date.getUTCDate())}.${two(date.getUTCMonth() + 1)}.${date.getUTCFullYear()}`;
}

class TChartAxis {
    constructor(options) {
        Object.assign(this, {fixed: null, decimals: 3, dates: false, view: null}, options);
    }
    range(extent) {
        if (this.view) return this.view;
        if (this.fixed) return this.fixed;
        return this.rules.fitRange(extent);
    }
    label(value) {
        return this.dates ? DateLabel(value) : this.rules.label(value, this.decimals);
    }
}

class TChart {
    // config: title, titleColour, legend (bool), animatedZoom, series [{kind, title, colour, ...}], axes
    constructor(canvas, config, rules) {
        this.canvas = canvas;
        this.config = config;
        this.rules = rules;
        this.series = config.series.map((s) => ({...s, values: new TValues(s.kind === "arrow" ? 5 : 3)}));
        this.axes = {};
        for (const [name, options] of Object.entries(config.axes))
            this.axes[name] = new TChartAxis({...options, rules});
        this.dirty = true;
        this.drag = null;
        this.touches = new Map();
        this.animation = null;
        this.BindGestures();
    }

    Clear() {
        for (const s of this.series) s.values.clear();
        this.Changed();
    }
    Changed() {
        if (this.dirty && this.frameRequested) return;
        this.dirty = true;
        if (!this.frameRequested) {
            this.frameRequested = true;
            requestAnimationFrame(() => { this.frameRequested = false; if (this.dirty) this.Paint(); });
        }
    }

    Extent(axisName) {
        let min = Infinity, max = -Infinity;
        const take = (v) => { if (Number.isFinite(v)) { if (v < min) min = v; if (v > max) max = v; } };
        for (const s of this.series) {
            const d = s.values.data, w = s.values.width, n = s.values.count;
            if (s.kind === "arrow") {
                const offsets = axisName === s.horizontal ? [0, 2] : axisName === s.vertical ? [1, 3] : [];
                for (let i = 0; i < n; i++) for (const o of offsets) take(d[i * w + o]);
            } else {
                const o = axisName === s.horizontal ? 0 : axisName === s.vertical ? 1 : -1;
                if (o >= 0) for (let i = 0; i < n; i++) take(d[i * w + o]);
                if (o === 1 && n > 0) take(0);
            }
        }
        return min <= max ? {min, max} : null;
    }

    // The plot rectangle and every axis's range, for the canvas's size in CSS pixels.
    Layout(width, height, context) {
        const c = this.config;
        context.font = "11px Arial, 'Liberation Sans', Arimo, sans-serif";
        const labelHeight = 13;
        let top = 4 + 20;  // the title
        let bottom = height - 4;
        if (c.legend) bottom -= 24;
        const ranges = {};
        for (const [name, axis] of Object.entries(this.axes)) ranges[name] = axis.range(this.Extent(name));
        if (this.axes.top) top += labelHeight + 6;
        bottom -= labelHeight + 6;
        const leftTicks = this.rules.ticks(ranges.left, bottom - top, labelHeight + 4, this.axes.left.decimals);
        let leftWidth = 0;
        for (const t of leftTicks) leftWidth = Math.max(leftWidth, context.measureText(this.axes.left.label(t)).width);
        const left = Math.ceil(8 + leftWidth + 6);
        const right = width - 18;
        return {left, top, right, bottom, ranges};
    }

    Paint() {
        this.dirty = false;
        const canvas = this.canvas;
        const ratio = window.devicePixelRatio || 1;
        const width = canvas.clientWidth, height = canvas.clientHeight;
        if (canvas.width !== Math.round(width * ratio) || canvas.height !== Math.round(height * ratio)) {
            canvas.width = Math.round(width * ratio);
            canvas.height = Math.round(height * ratio);
        }
        const g = canvas.getContext("2d");
        g.setTransform(ratio, 0, 0, ratio, 0, 0);
        g.fillStyle = "#efefef";
        g.fillRect(0, 0, width, height);
        const layout = this.Layout(width, height, g);
        this.lastLayout = layout;
        const c = this.config;
        // Title.
        g.font = "bold 16px Arial, 'Liberation Sans', Arimo, sans-serif";
        g.fillStyle = c.titleColour;
        g.textAlign = "center";
        g.textBaseline = "top";
        g.fillText(c.title, width / 2, 4);
        this.PaintAxes(g, layout);
        g.save();
        g.beginPath();
        g.rect(layout.left, layout.top, layout.right - layout.left, layout.bottom - layout.top);
        g.clip();
        for (const s of this.series) this.PaintSeries(g, s, layout);
        g.restore();
        g.strokeStyle = "#000";
        g.lineWidth = 1;
        g.strokeRect(layout.left - 0.5, layout.top - 0.5, layout.right - layout.left + 1, layout.bottom - layout.top + 1);
        if (c.legend) this.PaintLegend(g, layout, width, height);
        if (this.drag && this.drag.zooming) {
            g.strokeStyle = "#000";
            g.setLineDash([3, 3]);
            const d = this.drag;
            g.strokeRect(Math.min(d.x0, d.x1) + 0.5, Math.min(d.y0, d.y1) + 0.5, Math.abs(d.x1 - d.x0), Math.abs(d.y1 - d.y0));
            g.setLineDash([]);
        }
    }

    Mapping(range, from, to, vertical) {
        const scale = (to - from - 1) / (range.max - range.min);
        return vertical ? (v) => from + 0.5 + (range.max - v) * scale : (v) => from + 0.5 + (v - range.min) * scale;
    }

    PaintAxes(g, layout) {
        g.font = "11px Arial, 'Liberation Sans', Arimo, sans-serif";
        g.fillStyle = "#000";
        g.lineWidth = 1;
        for (const [name, axis] of Object.entries(this.axes)) {
            const range = layout.ranges[name];
            const vertical = name === "left";
            const length = vertical ? layout.bottom - layout.top : layout.right - layout.left;
            const choose = (spacing) => axis.dates ? this.rules.dateTicks(range, length, spacing)
                                                   : this.rules.ticks(range, length, spacing, axis.decimals);
            let ticks = choose(17);
            if (!vertical) {
                // Horizontal labels need room for the widest of them.
                const widest = Math.max(0, ...ticks.map((t) => g.measureText(axis.label(t)).width));
                ticks = choose(Math.ceil(widest) + 12);
            }
            const map = vertical ? this.Mapping(range, layout.top, layout.bottom, true) : this.Mapping(range, layout.left, layout.right, false);
            for (const t of ticks) {
                const p = Math.round(map(t) - 0.5) + 0.5;
                const text = axis.label(t);
                g.strokeStyle = "#000";
                g.beginPath();
                if (vertical) {
                    g.moveTo(layout.left - 5, p); g.lineTo(layout.left, p);
                    g.textAlign = "right"; g.textBaseline = "middle";
                    g.fillText(text, layout.left - 7, p);
                } else if (name === "top") {
                    g.moveTo(p, layout.top - 5); g.lineTo(p, layout.top);
                    g.textAlign = "center"; g.textBaseline = "bottom";
                    g.fillText(text, p, layout.top - 6);
                } else {
                    g.moveTo(p, layout.bottom); g.lineTo(p, layout.bottom + 5);
                    g.textAlign = "center"; g.textBaseline = "top";
                    g.fillText(text, p, layout.bottom + 6);
                }
                g.stroke();
                // Grid: dotted grey lines across the plot.
                if (name !== "bottom" || !this.axes.top) {
                    g.strokeStyle = "#a0a0a0";
                    g.setLineDash([1, 2]);
                    g.beginPath();
                    if (vertical) { g.moveTo(layout.left, p); g.lineTo(layout.right, p); }
                    else { g.moveTo(p, layout.top); g.lineTo(p, layout.bottom); }
                    g.stroke();
                    g.setLineDash([]);
                }
            }
        }
    }

    PaintSeries(g, s, layout) {
        const h = this.Mapping(layout.ranges[s.horizontal], layout.left, layout.right, false);
        const v = this.Mapping(layout.ranges[s.vertical], layout.top, layout.bottom, true);
        const d = s.values.data, w = s.values.width, n = s.values.count;
        if (s.kind === "arrow") {
            g.strokeStyle = s.pointColour;
            g.fillStyle = s.pointColour;
            g.lineWidth = 1;
            g.beginPath();
            const heads = [];
            for (let i = 0; i < n; i++) {
                const x0 = h(d[i * w]), y0 = v(d[i * w + 1]), x1 = h(d[i * w + 2]), y1 = v(d[i * w + 3]);
                if (!(Number.isFinite(x0) && Number.isFinite(y0) && Number.isFinite(x1) && Number.isFinite(y1))) continue;
                g.moveTo(x0, y0);
                g.lineTo(x1, y1);
                const length = Math.hypot(x1 - x0, y1 - y0);
                if (length >= 3) heads.push(x0, y0, x1, y1, length);
            }
            g.stroke();
            g.beginPath();
            for (let k = 0; k < heads.length; k += 5) {
                const [x0, y0, x1, y1, length] = heads.slice(k, k + 5);
                const head = Math.min(7, length * 0.5);
                const ax = (x1 - x0) / length, ay = (y1 - y0) / length;
                const bx = x1 - ax * head, by = y1 - ay * head;
                g.moveTo(x1, y1);
                g.lineTo(bx - ay * head * 0.5, by + ax * head * 0.5);
                g.lineTo(bx + ay * head * 0.5, by - ax * head * 0.5);
                g.closePath();
            }
            g.fill();
            return;
        }
        if (n === 0) return;
        const base = v(Math.max(layout.ranges[s.vertical].min, Math.min(0, layout.ranges[s.vertical].max)));
        if (s.fill) {
            g.fillStyle = s.pointColour;
            g.beginPath();
            g.moveTo(h(d[0]), base);
            for (let i = 0; i < n; i++) g.lineTo(h(d[i * w]), v(d[i * w + 1]));
            g.lineTo(h(d[(n - 1) * w]), base);
            g.closePath();
            g.fill();
        }
        if (s.areaLines) {
            g.strokeStyle = s.areaLines;
            g.setLineDash(s.dotted ? [1, 1] : []);
            g.beginPath();
            let last = -Infinity;
            for (let i = 0; i < n; i++) {
                const x = Math.round(h(d[i * w])) + 0.5;
                if (x - last < 2) continue;  // one line a column is all the eye sees
                last = x;
                g.moveTo(x, base);
                g.lineTo(x, v(d[i * w + 1]));
            }
            g.stroke();
            g.setLineDash([]);
        }
        g.strokeStyle = s.lineColour;
        g.beginPath();
        for (let i = 0; i < n; i++) {
            const x = h(d[i * w]), y = v(d[i * w + 1]);
            i === 0 ? g.moveTo(x, y) : g.lineTo(x, y);
        }
        g.stroke();
    }

    PaintLegend(g, layout, width, height) {
        const shown = this.series.filter((s) => s.inLegend !== false);
        g.font = "11px Arial, 'Liberation Sans', Arimo, sans-serif";
        const widths = shown.map((s) => 14 + 6 + g.measureText(s.title).width + 10);
        const total = widths.reduce((a, b) => a + b, 0) + 6;
        let x = Math.round((width - total) / 2) + 0.5;
        const y = height - 26 + 0.5;
        g.fillStyle = "#fff";
        g.fillRect(x, y, total, 20);
        g.strokeStyle = "#000";
        g.strokeRect(x, y, total, 20);
        x += 6;
        shown.forEach((s, i) => {
            g.fillStyle = s.colour;
            g.fillRect(x, y + 5, 14, 10);
            g.strokeRect(x, y + 5, 14, 10);
            g.fillStyle = "#000";
            g.textAlign = "left";
            g.textBaseline = "middle";
            g.fillText(s.title, x + 20, y + 10.5);
            x += widths[i];
        });
    }

    // ---- Gestures: drag toward the lower right to zoom, any other drag to
    // un-zoom, the right button to pan; pinch and two-finger pan on touch.
    BindGestures() {
        const c = this.canvas;
        c.addEventListener("contextmenu", (e) => e.preventDefault());
        c.addEventListener("pointerdown", (e) => {
            if (e.pointerType === "touch") return this.TouchDown(e);
            const p = this.Point(e);
            this.drag = {x0: p.x, y0: p.y, x1: p.x, y1: p.y, zooming: e.button === 0, panning: e.button === 2};
            c.setPointerCapture(e.pointerId);
        });
        c.addEventListener("pointermove", (e) => {
            if (e.pointerType === "touch") return this.TouchMove(e);
            if (!this.drag) return;
            const p = this.Point(e);
            if (this.drag.panning) this.PanBy(p.x - this.drag.x1, p.y - this.drag.y1);
            this.drag.x1 = p.x;
            this.drag.y1 = p.y;
            this.Changed();
        });
        const end = (e) => {
            if (e.pointerType === "touch") return this.TouchUp(e);
            const d = this.drag;
            this.drag = null;
            if (d && d.zooming && (d.x1 !== d.x0 || d.y1 !== d.y0)) {
                if (d.x1 > d.x0 && d.y1 > d.y0) this.ZoomTo(d.x0, d.y0, d.x1, d.y1);
                else this.UndoZoom();
            }
            this.Changed();
        };
        c.addEventListener("pointerup", end);
        c.addEventListener("pointercancel", end);
    }
    Point(e) {
        const r = this.canvas.getBoundingClientRect();
        return {x: e.clientX - r.left, y: e.clientY - r.top};
    }
    ZoomableAxes() {
        return Object.entries(this.axes).filter(([, a]) => !a.fixed);
    }
    // The ranges a pixel rectangle of the plot stands for.
    RangesOf(x0, y0, x1, y1) {
        const l = this.lastLayout;
        const out = {};
        for (const [name, axis] of this.ZoomableAxes()) {
            const r = l.ranges[name];
            if (name === "left") {
                const scale = (r.max - r.min) / (l.bottom - l.top - 1);
                out[name] = {min: r.max - (y1 - l.top - 0.5) * scale, max: r.max - (y0 - l.top - 0.5) * scale};
            } else {
                const scale = (r.max - r.min) / (l.right - l.left - 1);
                out[name] = {min: r.min + (x0 - l.left - 0.5) * scale, max: r.min + (x1 - l.left - 0.5) * scale};
            }
            if (!this.rules.viewable(out[name])) return null;
        }
        return out;
    }
    ZoomTo(x0, y0, x1, y1) {
        const target = this.RangesOf(x0, y0, x1, y1);
        if (!target) return;
        const steps = this.config.animatedZoom ? 8 : 1;
        const from = Object.fromEntries(this.ZoomableAxes().map(([n]) => [n, this.lastLayout.ranges[n]]));
        let step = 0;
        const next = () => {
            step++;
            const f = step / steps;
            for (const [name, axis] of this.ZoomableAxes())
                axis.view = {min: from[name].min + (target[name].min - from[name].min) * f,
                             max: from[name].max + (target[name].max - from[name].max) * f};
            this.Paint();
            if (step < steps) requestAnimationFrame(next);
        };
        next();
    }
    UndoZoom() {
        for (const [, axis] of this.ZoomableAxes()) axis.view = null;
        this.Changed();
    }
    PanBy(dx, dy) {
        const l = this.lastLayout;
        const shifted = {};
        for (const [name] of this.ZoomableAxes()) {
            const r = l.ranges[name];
            const delta = name === "left" ? dy * (r.max - r.min) / (l.bottom - l.top - 1)
                                          : -dx * (r.max - r.min) / (l.right - l.left - 1);
            shifted[name] = {min: r.min + delta, max: r.max + delta};
            if (!this.rules.viewable(shifted[name])) return;
        }
        for (const [name, axis] of this.ZoomableAxes()) axis.view = shifted[name];
        this.Paint();
    }
    // Touch: two fingers pan and pinch; the view follows their middle and spread.
    TouchDown(e) {
        this.touches.set(e.pointerId, this.Point(e));
        this.canvas.setPointerCapture(e.pointerId);
    }
    TouchMove(e) {
        if (!this.touches.has(e.pointerId)) return;
        const before = [...this.touches.values()];
        this.touches.set(e.pointerId, this.Point(e));
        const after = [...this.touches.values()];
        if (after.length !== 2) return;
        const mid = (p) => ({x: (p[0].x + p[1].x) / 2, y: (p[0].y + p[1].y) / 2});
        const spread = (p) => Math.max(1, Math.hypot(p[0].x - p[1].x, p[0].y - p[1].y));
        const m0 = mid(before), m1 = mid(after), k = spread(before) / spread(after);
        const l = this.lastLayout;
        const x0 = m1.x - (m1.x - l.left) * k, x1 = m1.x + (l.right - m1.x) * k;
        const y0 = m1.y - (m1.y - l.top) * k, y1 = m1.y + (l.bottom - m1.y) * k;
        const target = this.RangesOf(x0 - (m1.x - m0.x), y0 - (m1.y - m0.y), x1 - (m1.x - m0.x), y1 - (m1.y - m0.y));
        if (!target) return;
        for (const [name, axis] of this.ZoomableAxes()) axis.view = target[name];
        this.Paint();
    }
    TouchUp(e) {
        this.touches.delete(e.pointerId);
    }
}
