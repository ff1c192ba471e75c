#pragma once
// A small QR Code encoder for one short link: byte mode, error correction level M, versions 1 to 3.
// The editor builds the symbol once and the settings overlay draws its modules.
#include <string>
#include <vector>

namespace dusker
{
struct QrCode
{
    int size = 0;                 // modules per side; 0 when the text does not fit
    std::vector<bool> modules;    // size × size, row-major, set = dark

    bool dark (int x, int y) const { return modules[(size_t) (y * size + x)]; }
};

// Longer than 42 bytes gives no symbol.
QrCode makeQrCode (const std::string& text);
} // namespace dusker
