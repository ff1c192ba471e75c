# Debian's JUCE leaves the codecs and zlib to the system; every target that links JUCE needs them.
find_package(PkgConfig REQUIRED)
pkg_check_modules(TOLVA_CODECS REQUIRED IMPORTED_TARGET zlib flac vorbis vorbisenc vorbisfile ogg)
# Pictures from outside are decoded with the system's libpng, libjpeg and giflib (see
# PictureDecoding); giflib has no pkg-config file, so CMake's own module finds it.
pkg_check_modules(TOLVA_PICTURES REQUIRED IMPORTED_TARGET libpng libjpeg)
find_package(GIF 5 REQUIRED)
find_package(CURL REQUIRED)
find_package(Threads REQUIRED)
