#include "game/link_opener.h"

#include <cctype>
#include <string_view>

#include "engine/log.h"

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

bool IsOpenableLink(const std::string& address) {
    // Control characters and spaces never belong in an address, and a program
    // handed one might read it as more than one.
    for (unsigned char c : address)
        if (c <= ' ' || c == 0x7f) return false;
    std::string_view rest;
    if (StartsWithNoCase(address, "https://")) rest = std::string_view(address).substr(8);
    else if (StartsWithNoCase(address, kStoreLinkScheme))
        rest = std::string_view(address).substr(std::string_view(kStoreLinkScheme).size());
    else return false;
    // A scheme with nothing after it (or an empty host) opens nothing.
    return !rest.empty() && rest.front() != '/';
}

bool OpenLink(engine::Scene& scene, const std::string& address) {
    if (!IsOpenableLink(address)) {
        engine::log::Warning("refused to open the link \"" + address + "\": only https:// and " + std::string(kStoreLinkScheme) +
                             " addresses are opened");
        return false;
    }
    scene.app().OpenURL(address);
    return true;
}
