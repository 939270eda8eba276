// SPDX-License-Identifier: GPL-3.0-or-later
#include "x11_client.h"

#include <cstdlib>
#include <cstring>

namespace X11Client {

// Makes blocking X11 queries and sends client messages on the caller's connection. A query waits
// for its reply, copies what it needs and frees the reply; a failed one gives NONE or an empty
// result, with no error reported. Names become atoms through a round trip that creates those the
// server lacks, so NONE here means that the request itself failed.
xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    auto* reply = xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr);
    const xcb_atom_t result =
        reply != nullptr ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(reply);
    return result;
}

std::vector<std::uint32_t> Values(xcb_connection_t* connection, xcb_window_t window,
                                  const char* property, xcb_atom_t type)
{
    auto* reply = xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, window, Atom(connection, property), type, 0, 1024),
        nullptr);
    std::vector<std::uint32_t> result;
    if (reply != nullptr) {
        // An unset property has format 0 and leaves the result empty. The length is in bytes, so
        // the four cardinals of a work area, 16 bytes, give 16 / 4 = 4 values. The request's limit
        // of 1024 counts 4-byte units, hence at most 1024 values.
        if (reply->format == 32) {
            const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
            result.assign(values, values + xcb_get_property_value_length(reply) / 4);
        }
        std::free(reply);
    }
    return result;
}

std::vector<xcb_atom_t> Atoms(xcb_connection_t* connection, xcb_window_t window,
                              const char* property)
{
    return Values(connection, window, property, XCB_ATOM_ATOM);
}

bool Has(const std::vector<xcb_atom_t>& atoms, xcb_connection_t* connection, const char* name)
{
    const xcb_atom_t wanted = Atom(connection, name);
    for (const xcb_atom_t atom : atoms)
        if (atom == wanted)
            return true;
    return false;
}

QByteArray Bytes(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property)
{
    auto* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, XCB_ATOM_ANY, 0, 1024),
        nullptr);
    QByteArray result;
    if (reply != nullptr) {
        // The explicit length keeps zero bytes inside the data, which a copy that stops at the
        // first zero would lose.
        result = QByteArray(static_cast<const char*>(xcb_get_property_value(reply)),
                            xcb_get_property_value_length(reply));
        std::free(reply);
    }
    return result;
}

xcb_window_t Root(xcb_connection_t* connection)
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

QRect ClientRect(xcb_connection_t* connection, xcb_window_t window)
{
    auto* geometry =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    // The geometry's own position is relative to the parent, which is the frame once a window
    // manager has reparented the window. Translating the window's corner (0, 0) gives root
    // coordinates instead.
    auto* at = xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, window, Root(connection), 0, 0), nullptr);
    QRect rect;
    if (geometry != nullptr && at != nullptr)
        rect = QRect(at->dst_x, at->dst_y, geometry->width, geometry->height);
    std::free(geometry);
    std::free(at);
    return rect;
}

QRect FrameRect(xcb_connection_t* connection, xcb_window_t window)
{
    const xcb_window_t root = Root(connection);
    xcb_window_t child = window;
    for (;;) {
        auto* tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, child), nullptr);
        if (tree == nullptr)
            return {};
        const xcb_window_t parent = tree->parent;
        std::free(tree);
        // Climbs until the parent is the root, so child ends as the outermost window, or stays the
        // window itself if nothing holds it. A root window has no parent, which ends the loop too.
        if (parent == root || parent == XCB_WINDOW_NONE)
            break;
        child = parent;
    }
    auto* geometry =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, child), nullptr);
    QRect rect;
    // The position needs no translation, as the parent is the root. Width and height leave the
    // border out: 300 wide with a border of 1 takes 302 on screen.
    if (geometry != nullptr)
        rect = QRect(geometry->x, geometry->y, geometry->width + 2 * geometry->border_width,
                     geometry->height + 2 * geometry->border_width);
    std::free(geometry);
    return rect;
}

void SendToRoot(xcb_connection_t* connection, xcb_window_t window, const char* message,
                std::uint32_t d0, std::uint32_t d1, std::uint32_t d2, std::uint32_t d3,
                std::uint32_t d4)
{
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = Atom(connection, message);
    event.data.data32[0] = d0;
    event.data.data32[1] = d1;
    event.data.data32[2] = d2;
    event.data.data32[3] = d3;
    event.data.data32[4] = d4;
    // The event goes to the root while event.window names the window meant. The substructure masks
    // make it reach the window manager, which selects them on the root.
    xcb_send_event(connection, 0, Root(connection),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
    // No reply is awaited here, so without the flush the event could stay in the connection's
    // buffer.
    xcb_flush(connection);
}

} // namespace X11Client
