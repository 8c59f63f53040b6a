// Masking of credentials in the backend traffic log.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Network {

/// The masked form of a credential in the log.
inline constexpr std::string_view kMask = "***";

/// `text` with the value of every JSON member named one of `keys` (names matched after decoding their
/// escapes, values of any kind) replaced by "***", at any depth; the rest of the text is kept byte for byte.
/// Text that is not JSON is scanned the same way.
std::string MaskJsonValues(std::string_view text, std::initializer_list<std::string_view> keys);

/// The longest body the traffic log writes; the rest is cut off.
inline constexpr std::size_t kMaxLoggedBodyBytes = 4096;

/// A request or answer body as the traffic log writes it: credentials masked, cut to kMaxLoggedBodyBytes
/// with its whole size noted ("... (52428800 bytes)").
std::string LoggedBody(std::string_view body);

/// The ">>> " and "<<< " texts mask both the identity token ("token") and the access token ("auth_token").
std::string MaskCredentials(std::string_view text);

}  // namespace Network
