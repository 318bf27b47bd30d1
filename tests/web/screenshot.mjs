// Makes docs/page.png: the page after "Generate" on the example with the linker's figures, with
// the overlay map open. node tests/web/screenshot.mjs (from the source folder, after make web).
import { join } from "node:path";
import { openPage, startBrowser } from "./browser.mjs";
import { enter, example, generate, pageUrl, source } from "./steps.mjs";

const chromium = await startBrowser();
const { page } = await openPage(chromium.browser, pageUrl);
await page.setViewport({ width: 1280, height: 900 });
await enter(page, { makefile: example("Makefile"), listing: example("size-nm.txt") });
const error = await generate(page);
if (error)
    throw new Error(error.text);
await page.click("#show-map");
await page.evaluate(() => window.scrollTo(0, 0));
await page.screenshot({ path: join(source, "docs/page.png"), fullPage: true });
await chromium.close();
