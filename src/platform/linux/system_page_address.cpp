// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/system_page_address.h"

QString SystemPageAddress()
{
    return {}; // Linux has no installer's setting: the environment alone says it
}
