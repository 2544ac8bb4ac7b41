#pragma once

namespace quorv::controller {

struct HandlerContext;

// Installs the handler of UiSettings.import_logo: the chosen image is copied into the program's
// folder and its bare name becomes the company logo, saved at once; a failed copy changes nothing.
void register_logo_handlers(const HandlerContext& context);

}  // namespace quorv::controller
