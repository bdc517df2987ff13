// axe-core (npm) run inside a page: the violations a screen reader user
// would meet, serious and critical ones picked out.
import fs from "node:fs";
import {createRequire} from "node:module";

const AxeSource = fs.readFileSync(createRequire(import.meta.url).resolve("axe-core/axe.min.js"), "utf8");

// All violations of the page as it stands; the rules of WCAG 2.x A and AA and best practice.
export async function AxeViolations(page) {
    if (!(await page.evaluate(() => typeof window.axe === "object"))) await page.evaluate(AxeSource);
    return page.evaluate(async () => {
        const results = await axe.run(document, {resultTypes: ["violations"]});
        return results.violations.map((v) => ({id: v.id, impact: v.impact, help: v.help,
                                               targets: v.nodes.map((n) => n.target.join(" "))}));
    });
}

export const Blocking = (violations) => violations.filter((v) => v.impact === "serious" || v.impact === "critical");

// One line a violation: its id, impact and where it is.
export const Listed = (violations) => violations.map((v) => `${v.id} (${v.impact}): ${v.targets.join(", ")}`).join("\n");
