// The language state and the text lookup `t`.

#include "app/tavrix_tool.h"
#include "platform/program_path.h"
#include "ui/dialog_language.h"

namespace tavrix {

void TavrixTool::_init_i18n() {
    lang = "zh";
    _load_language();
}

void TavrixTool::_load_language() {
    // Each pack is replaced whole, so that a worker's lookup sees either the
    // old or the new map.
    lang_pack.set(std::make_shared<const LanguagePack>(_load_language_pack(lang)));
    _fallback_lang_pack.set(std::make_shared<const LanguagePack>(_load_language_pack(lang == "zh" ? "en" : "zh")));
    // Tk's message boxes and file dialogs speak the language of the window.
    if (tk) apply_dialog_language(*tk, lang);
}

LanguagePack TavrixTool::_load_language_pack(const std::string& code) const {
    try {
        return load_language_pack_file(platform::program_folder() / "local" / (code + ".json"));
    } catch (const std::exception&) {
        return {};
    }
}

std::string TavrixTool::t(std::string_view key, const NamedValues& values) const {
    static const LanguagePack empty;
    const std::shared_ptr<const LanguagePack> current = lang_pack.get();
    const std::shared_ptr<const LanguagePack> fallback = _fallback_lang_pack.get();
    return lookup_text(current ? *current : empty, fallback ? *fallback : empty, key, values);
}

}  // namespace tavrix
