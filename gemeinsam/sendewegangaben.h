#pragma once
// A video stream's choice as it is kept and sent: the options that start it
// on the command line. So many of them, and so long each, at most: more
// than any stream needs, few enough that no side file or remote command
// makes much of them.

namespace sendewegangaben {

constexpr int hoechstens = 40;
constexpr int laengste = 1000;

} // namespace sendewegangaben
