// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/platform.h"
#include "system_page_address.h"

// A desktop program is opened from no address; it is told which page its links open, by the
// environment first, so that one session can override what the system says.
namespace Platform {

QString PageAddress()
{
    const QString given = qEnvironmentVariable("TAVELO_WEB_ADDRESS").trimmed();
    return given.isEmpty() ? SystemPageAddress() : given;
}

QString OpeningFragment()
{
    return {};
}

} // namespace Platform
