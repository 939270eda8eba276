// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps Tavelo in the browser for the next visits, network or none: installed, it puts what the
// page loads from this server in a cache named after the build, and answers the page from there.
// The build writes its files and their hash below, so that a new build is a new sw.js, which the
// browser finds when it looks at a visit: it installs it beside this one and has it take over at
// once, and the caches of the other builds of this place go. A page already running keeps what it
// loaded; its next load is the new build.
"use strict";

const build = "@TAVELO_BUILD@";
const files = [@TAVELO_FILES@];
// Two builds of one origin at two places keep a cache each.
const place = "tavelo " + self.registration.scope + " ";
const cacheName = place + build;

// The page loads tavelo-server.js and tavelo-server.wasm, or tavelo.js from a server that has no
// tavelo-server.wasm (index.html): only what it loads is kept, and from such a server its answer
// for the .wasm too, which sends the page to tavelo.js with no network. Every file is asked of the
// server again, not taken from the browser's HTTP cache unchecked, which may hold an older build's.
async function keep() {
    const fresh = { cache: "no-cache" };
    const wasm = await fetch("tavelo-server.wasm", fresh);
    const without = wasm.status === 404;
    const cache = await caches.open(cacheName);
    try {
        await Promise.all(files.filter(name => without || name !== "tavelo.js").map(async name => {
            const response = name === "tavelo-server.wasm" ? wasm : await fetch(name, fresh);
            if (!response.ok && !(without && response === wasm))
                throw new Error(name + ": " + response.status);
            await cache.put(name, response);
        }));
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
