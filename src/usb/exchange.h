#pragma once

#include "usb/recorder_handle.h"
#include "usb/usb_frame.h"

#include <optional>

namespace quorv::usb {

// Whether a reply may be written to the debug log (not when it can carry a secret).
enum class ReplyLogging { Dump, Hide };

// The generic exchange: at most two attempts, each discarding pending input, writing the
// frame and waiting for the reply. No handle, or two failed attempts: no reply.
std::optional<UsbReply> cmd_transceive(RecorderHandle& handle, const UsbFrame& frame,
                                       ReplyLogging logging = ReplyLogging::Dump);

}  // namespace quorv::usb
