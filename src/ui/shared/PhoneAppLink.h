#pragma once
// The store link of the companion phone app, shown as a QR code in the settings. At most 42
// bytes, so the symbol stays small enough to scan from the screen.
namespace dusker
{
inline constexpr const char* phoneAppStoreLink = "https://brevane.app/get";
} // namespace dusker
