#include "ui/dialog_language.h"

#include "tcl/errors.h"
#include "ui/fonts.h"

namespace tavrix {
namespace {

// Tk's Chinese catalogue words a yes/no question's buttons as "OK" and
// "Cancel", which leaves a question with two answers that read like
// something else; Chinese desktops answer it with "是" and "否".
struct Wording {
    const char* english;
    const char* chinese;
};
constexpr Wording kChineseYesNo[] = {{"&Yes", "&是"}, {"&No", "&否"}};

}  // namespace

std::string dialog_locale(std::string_view lang) { return lang == "zh" ? "zh_cn" : "en"; }

void apply_dialog_language(tcl::Interp& interp, std::string_view lang) {
    const std::string locale = dialog_locale(lang);
    try {
        // Loads the locale's catalogue the first time it is chosen.
        interp.call({"::msgcat::mclocale", locale});
        if (locale != "zh_cn") return;
        // Set after the catalogue has loaded, so that these take its place.
        for (const Wording& word : kChineseYesNo) {
            interp.call(
                {"namespace", "eval", "::tk", tcl_list({"::msgcat::mcset", locale, word.english, word.chinese})});
        }
    } catch (const TclError&) {
        // No message catalogue in this Tk: its dialogs keep their own words.
    }
}

}  // namespace tavrix
