// Masking of credentials in the backend traffic log.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace Network {

/// The masked form of a credential in the log.
inline constexpr std::string_view kMask = "***";

/// `text` with the string value of every JSON member named one of `keys` replaced by "***", at any depth; the
/// rest of the text is kept byte for byte. Text that is not JSON is scanned the same way.
std::string MaskJsonValues(std::string_view text, std::initializer_list<std::string_view> keys);

/// The ">>> " and "<<< " texts mask both the identity token ("token") and the access token ("auth_token").
std::string MaskCredentials(std::string_view text);

}  // namespace Network
