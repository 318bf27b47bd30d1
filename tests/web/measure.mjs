// Measures the page against the batch command, for the notes of a change (not a test): the
// page's size, its time to ready from file://, and Generate's time on the example and on a
// kernel of 10,000 object files, in headless Chromium and with ovlpack-cli, each the median of
// five runs timed by this driver. node tests/web/measure.mjs (from the source folder, after
// make build and make web).
import { spawnSync } from "node:child_process";
import { statSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { openPage, startBrowser } from "./browser.mjs";
import { cli, enter, example, generate, pageUrl, scratch } from "./steps.mjs";

const runs = 5;
const median = (times) => times.sort((a, b) => a - b)[Math.floor(times.length / 2)];

/// A kernel of `files` object files: BASE and fifteen overlays, each group over its limit by a
/// little, the sizes drawn by a fixed generator.
function bigKernel(files) {
    let seed = 1;
    const next = () => (seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648;
    const groups = ["BASE", ...Array.from({ length: 15 }, (_, i) => `OV${i + 1}`)];
    const makefile = ["CONF=\tconf.o"];
    const listing = ["text data bss", "2800 0 0 0 0 conf.o"];
    const perGroup = Math.floor(files / groups.length);
    for (const [g, group] of groups.entries()) {
        const names = g === 0 ? ["scb.o"] : [];
        const budget = g === 0 ? 51000 : 7600;
        for (let i = names.length; i < perGroup; ++i)
            names.push(`${group.toLowerCase()}_${i}.o`);
        for (const name of names)
            listing.push(`${Math.max(0, Math.round((budget / perGroup) * (0.6 + 0.9 * next())))} 0 0 0 0 ${name}`);
        // Eight names to a line, as the kernel's Makefiles have them: the window and the page
        // hand the readers no line longer than 4096 characters.
        const lines = [];
        for (let i = 0; i < names.length; i += 8)
            lines.push(names.slice(i, i + 8).join(" "));
        makefile.push(`${group}=\t${lines.join(" \\\n\t")}`);
    }
    return { makefile: makefile.join("\n") + "\nKERNOBJ=\n", listing: listing.join("\n") + "\n" };
}

const chromium = await startBrowser();
const ready = [];
for (let i = 0; i < runs; ++i) {
    const started = Date.now();
    const { page } = await openPage(chromium.browser, pageUrl);
    ready.push(Date.now() - started);
    await page.close();
}
console.log(`page: ${statSync(new URL(pageUrl)).size} bytes, ready after ${median(ready)} ms (median of ${runs})`);

const kernels = [["the example", { makefile: example("Makefile"), listing: example("size.txt") }],
                 ["10,000 object files", bigKernel(10000)]];
const { page } = await openPage(chromium.browser, pageUrl);
for (const [name, kernel] of kernels) {
    for (const fewest of [false, true]) {
        const input = { ...kernel, fewest };
        const pageTimes = [];
        const cliTimes = [];
        let error = null;
        for (let i = 0; i < runs; ++i) {
            await enter(page, input);
            const started = Date.now();
            error = await generate(page);
            pageTimes.push(Date.now() - started);
            writeFileSync(join(scratch, "Makefile"), kernel.makefile);
            writeFileSync(join(scratch, "size.txt"), kernel.listing);
            const cliStarted = Date.now();
            spawnSync(cli, [...(fewest ? ["--fewest-moves"] : []), "--paste", join(scratch, "Makefile"),
                            join(scratch, "size.txt")]);
            cliTimes.push(Date.now() - cliStarted);
        }
        const info = error ? `error: ${error.text}` : await page.$eval("#info", (line) => line.textContent);
        console.log(`${name}, ${fewest ? "fewest moves" : "rules"}: page ${median(pageTimes)} ms, ` +
                    `ovlpack-cli ${median(cliTimes)} ms (${info})`);
    }
}
await chromium.close();
