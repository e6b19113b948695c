#pragma once
// The live input (zuspieler.h) lives in a module of its own,
// flimmrix-zuspieler.so, with FFmpeg's demuxers, devices and decoders behind
// it, loaded the first time an input is started.

#include "zuspielung/zuspielangaben.h"
#include "zuspielung/zuspieler.h"

#include <functional>
#include <memory>

namespace zuspielmodul {

// The input for angaben; without the module, one that never sends a picture
// and says why.
std::unique_ptr<Zuspieler> neu(const Zuspielangaben &angaben, const QList<QSize> &groessen,
                               std::function<void()> neu);

} // namespace zuspielmodul
