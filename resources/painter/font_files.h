#pragma once

// The typefaces of the painted texts: Liberation Sans from the Debian package
// fonts-liberation, read straight from its files so that no other installed
// face of the same name can stand in for it.
constexpr char kBoldSansFile[] = "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf";
constexpr char kBoldItalicSansFile[] =
    "/usr/share/fonts/truetype/liberation/LiberationSans-BoldItalic.ttf";
