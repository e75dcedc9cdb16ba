/*
 * Carries note deletions and saves to the technical store over the session's connection. A delete
 * passes straight through, while a save packs its arguments into one note and two file changes.
 */
#include "products/records/Cls_Product_Techinical.h"

#include "core/session/session_context.h"
#include "platform/vb/interaction.h"
#include "products/store/technical_note_store.h"

namespace products {

bool Cls_Product_Techinical::Delete_Techinical(const std::string& sPrte_Pkey) {
  return technical::remove(Session().Connection(), sPrte_Pkey);
}

bool Cls_Product_Techinical::Save_Techinical(
    const std::string& product_key, const std::string& sTitulo, const std::string& sDescription,
    const std::string& sAnexo_FilePathName, const std::string& sImage_FilePathName,
    const std::string& sAnexo_FileTitle, const std::string& sImage_FileTitle,
    std::string& sPrte_Pkey, const std::string& customer_key, bool bShow_In_Vivi) {
  using Kind = technical::FileChange::Kind;
  // A chosen path wins whatever the title says. Without a path, an empty title removes the stored
  // file, and a title such as "a.pdf" gives the default change.
  auto change = [](const std::string& path, const std::string& title) {
    if (!path.empty()) return technical::FileChange{Kind::Store, path, title};
    if (title.empty()) return technical::FileChange{Kind::Remove, {}, {}};
    return technical::FileChange{};
  };
  technical::Note note;
  note.key = sPrte_Pkey;
  note.product = product_key;
  note.title = sTitulo;
  note.description = sDescription;
  note.customer = customer_key;
  note.show_in_order = bShow_In_Vivi;
  vb::BusyPointer busy;
  try {
    // The image change goes before the attachment's, the reverse of this method's own parameters.
    const std::optional<std::string> key =
        technical::save(Session().Connection(), note, change(sImage_FilePathName, sImage_FileTitle),
                        change(sAnexo_FilePathName, sAnexo_FileTitle));
    if (!key) return false;
    // The caller's key changes only on success.
    sPrte_Pkey = *key;
    return true;
  } catch (const std::exception&) {
    // A failing statement is a failed save: the editor says so and keeps what was typed.
    return false;
  }
}

}  // namespace products
