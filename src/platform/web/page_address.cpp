// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/platform.h"

#include <QByteArray>

#include <emscripten.h>

namespace {

// Writes the page's address, or only its fragment, into text (size bytes) and returns its length
// in UTF-8; a text too small for it is left as it was.
EM_JS(int, tavelo_page_address, (bool fragment, char* text, int size), {
    const address = location.href;
    const hash = address.indexOf("#");
    const part = fragment ? (hash < 0 ? "" : address.substring(hash + 1))
                          : (hash < 0 ? address : address.substring(0, hash));
    const length = lengthBytesUTF8(part);
    if (length < size)
        stringToUTF8(part, text, size);
    return length;
});

QString PagePart(bool fragment)
{
    QByteArray text(tavelo_page_address(fragment, nullptr, 0) + 1, '\0');
    const int length = tavelo_page_address(fragment, text.data(), static_cast<int>(text.size()));
    text.truncate(length);
    return QString::fromUtf8(text);
}

} // namespace

namespace Platform {

QString PageAddress()
{
    return PagePart(false);
}

QString OpeningFragment()
{
    return PagePart(true);
}

} // namespace Platform
