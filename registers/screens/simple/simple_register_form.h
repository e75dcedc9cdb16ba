// SimpleRegisterForm: the record form of a simple master-data register on the shared toolbar
// machinery. It answers the form contract from the register's description: the key of a typed
// code, the search of the code field over the session's company, load, save and delete through
// SimpleRegisterStore, and the three-line validation message. A register declares its
// controls and says how a row fills them, which columns it writes and which fields are invalid.
//
// What the form promises beyond the bare contract:
//   - after an insert it holds the new record's key, so that Edit and Delete act on it at once;
//   - Delete acts only on the record loaded, and only while its code is the one in the code
//     field; a code typed and not looked up deletes nothing;
//   - when a new record is started, and whenever no record is shown while browsing (after a
//     delete or an undo), the controls that the field clearing does not reach are reset to a
//     new record's values.
#pragma once

#include <string>
#include <vector>

#include "forms/screens/masterdata/master_form.h"
#include "platform/db/recordset.h"
#include "platform/ui/text_box.h"
#include "registers/simple/simple_register_store.h"

namespace registers {

struct SimpleRegisterForm_Options {
  const char* form_name;
  const char* caption;
  const char* table;      // sTable, as the code reservations and the next code know it
  const char* alias;      // column prefix: the search shows <alias>_desc, returns the key
  const char* find_desc;  // the column the search shows and matches ("Nati_Desc")
  const char* find_key;   // the column the search returns ("Nati_PKey")
};

class SimpleRegisterForm : public forms::MasterForm {
 public:
  SimpleRegisterForm(const SimpleRegisterForm_Options& options, SimpleRegister reg);

  bool VoqLoad() override;
  bool VoqSave() override;
  bool VoqDelete() override;
  bool VoqBeforeAction(const std::string& sAction) override;
  void ReportSortFields() override;
  void VoqAfterAction(const std::string& sAction) override;
  std::string ValuesValidation() override;
  std::string FindTableName(ui::Control* active) override;
  std::string FindFieldName(ui::Control* active) override;
  std::string FindReturnFieldName(ui::Control* active) override;
  std::string FindWhereClause(ui::Control* active) override;
  std::string NewByCodeKey() override;
  std::string AdditionalCodeCondition() override { return {}; }
  bool Search(const std::string& sCode) override;
  void cmdClose_Click() override;

  const SimpleRegisterStore& store() const { return store_; }

 protected:
  void Form_Load() override;

  // The code field (Tag "N").
  virtual ui::TextBox& code_box() = 0;
  // Fills the controls from the row found.
  virtual void show(const db::Recordset& row) = 0;
  // The columns a save writes besides the key: with `inserting`, those of a new row.
  virtual ColumnValues values(bool inserting) = 0;
  // The captions of the fields that keep the record from being saved, in order.
  virtual std::vector<std::string> invalid_fields() = 0;
  // Puts the controls that the field clearing leaves alone to a new record's values.
  virtual void reset_untagged() {}

  // The code of the code field as the register stores it.
  std::string typed_code();
  // The usual check of a register keyed by a number: "Código" when the code is blank or not a
  // number, "Nome" when the name is blank, in that order.
  static std::vector<std::string> invalid_numeric_code_and_name(const ui::TextBox& code,
                                                                const ui::TextBox& name);

 private:
  SimpleRegisterForm_Options options_;
  SimpleRegisterStore store_;
};

}  // namespace registers
