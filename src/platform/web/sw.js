// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps Tavelo in the browser for the next visits, network or none: installed, it puts what the
// page loads from this server in a cache named after the build, and answers the page from there.
// The build writes its files and their SHA-256 below, so that a new build is a new sw.js, which
// the browser finds when it looks at a visit: it installs it beside this one and has it take over
// at once, and the caches of the other builds of this place go. A page already running keeps
// what it loaded; its next load is the new build.
"use strict";

const build = "@TAVELO_BUILD@";
const files = {@TAVELO_FILES@};
// Two builds of one origin at two places keep a cache each.
const place = "tavelo " + self.registration.scope + " ";
const cacheName = place + build;

// Asked of the server again, not taken from the browser's HTTP cache unchecked, which may hold an
// older build's.
const fresh = { cache: "no-cache" };

// A file as the server has it. The large ones have a gzip copy beside them (tools/web/build):
// from a server that sends them as they are, the copy, decompressed here, is a third of the bytes.
// A server that compresses them already says so (Content-Encoding), and the browser has
// decompressed what it hands over.
async function download(name) {
    if (/\.(js|wasm)$/.test(name) && typeof DecompressionStream === "function") {
        const head = await fetch(name, { method: "HEAD", cache: "no-cache" });
        if (head.ok && !head.headers.has("Content-Encoding")) {
            const packed = await fetch(name + ".gz", fresh);
            if (packed.ok) {
                const body = packed.headers.has("Content-Encoding") ? packed.body
                    : packed.body.pipeThrough(new DecompressionStream("gzip"));
                return new Response(body, { headers: {
                    "Content-Type": head.headers.get("Content-Type") || "" } });
            }
        }
    }
    return fetch(name, fresh);
}

function hex(digest) {
    return Array.from(new Uint8Array(digest), byte => byte.toString(16).padStart(2, "0")).join("");
}

// A file kept only if it is this build's, byte for byte: an upload still under way (a new sw.js
// beside the old .wasm, or a .wasm cut short) is not kept, the install fails, and the browser
// tries again at a later visit, keeping the build it had until then.
async function checked(name) {
    const response = await download(name);
    if (!response.ok)
        throw new Error(name + ": " + response.status);
    const body = await response.arrayBuffer();
    const digest = hex(await crypto.subtle.digest("SHA-256", body));
    if (digest !== files[name])
        throw new Error(name + ": not this build's file (SHA-256 " + digest + ")");
    const type = response.headers.get("Content-Type");
    return new Response(body, { headers: type ? { "Content-Type": type } : {} });
}

// The page loads tavelo-server.js and tavelo-server.wasm, or tavelo.js from a server that has no
// tavelo-server.wasm (index.html): only what it loads is kept, and from such a server a "not
// found" for the server's program, which sends the page to tavelo.js with no network.
async function keep() {
    const wasm = await fetch("tavelo-server.wasm", { method: "HEAD", cache: "no-cache" });
    const without = wasm.status === 404;
    const wanted = Object.keys(files).filter(name => without
        ? !name.startsWith("tavelo-server.") : name !== "tavelo.js");
    // All checked before any is kept: a cache holds a whole build or nothing.
    const kept = await Promise.all(wanted.map(async name => [name, await checked(name)]));
    if (without)
        for (const name of Object.keys(files).filter(name => name.startsWith("tavelo-server.")))
            kept.push([name, new Response(null, { status: 404 })]);
    const cache = await caches.open(cacheName);
    try {
        await Promise.all(kept.map(([name, response]) => cache.put(name, response)));
    } catch (error) {
        await caches.delete(cacheName);
        throw error;
    }
}

self.addEventListener("install", event => {
    self.skipWaiting();
    event.waitUntil(keep());
});

self.addEventListener("activate", event => {
    event.waitUntil(caches.keys()
        .then(names => Promise.all(names.filter(name => name.startsWith(place) &&
                                                        name !== cacheName)
                                        .map(name => caches.delete(name))))
        .then(() => self.clients.claim()));
});

// The page and its files from the cache; anything else, and what the cache lacks, from the
// network. The folder's own address is the page, as the server makes it.
self.addEventListener("fetch", event => {
    const request = event.request;
    const url = new URL(request.url);
    if (request.method !== "GET" || url.origin !== location.origin)
        return;
    const navigating = request.mode === "navigate";
    const asked = navigating && url.pathname === new URL(self.registration.scope).pathname
        ? "index.html" : request;
    event.respondWith(caches.match(asked, { cacheName, ignoreSearch: navigating })
        .then(kept => kept || fetch(request)));
});
