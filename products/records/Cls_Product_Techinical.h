// Cls_Product_Techinical: the operations on a product's technical notes: open the note editor
// for a new or a stored note, save a note with its files, delete a note. The product card's
// attachment list reaches it through the hook the program's start installs.
#pragma once

#include <string>

namespace products {

class Cls_Product_Techinical {
 public:
  bool Delete_Techinical(const std::string& sPrte_Pkey);
  void ProductPkey(const std::string& key) { product_ = key; }
  // Shows the editor modally; true when it saved the note.
  bool Show_Techinical(const std::string& product_key, const std::string& sPrte_Pkey,
                       bool bPermitSave);
  // The two paths are files chosen in this editing session (empty: none); the two titles the
  // file names to keep (empty: the file was removed). False when a chosen file cannot be
  // stored, with nothing written.
  bool Save_Techinical(const std::string& product_key, const std::string& sTitulo,
                       const std::string& sDescription, const std::string& sAnexo_FilePathName,
                       const std::string& sImage_FilePathName, const std::string& sAnexo_FileTitle,
                       const std::string& sImage_FileTitle, std::string& sPrte_Pkey,
                       const std::string& customer_key, bool bShow_In_Vivi);

 private:
  std::string product_;
};

// The product card's note form: installed by the program's start.
void install_technical_note_form();

}  // namespace products
