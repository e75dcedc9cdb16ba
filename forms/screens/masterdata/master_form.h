// MasterForm: the record form of the simple registers. A form derived from it declares its
// toolbar (a classic `tlbToolBar` or a command bar `cmbToolbar`), a code field tagged "N", a
// close button and the members below; the shared machinery then gives it the seven toolbar
// commands with their rights, the edit mode with code reservations, the keyboard handling and
// the closing prompt, knowing nothing else of the form.
//
// A derived form calls StartMasterForm() from its Form_Load once its own fields (sTable,
// ReportForm, bDefaultEscHandler) are set. The form's key preview, activation and unloading are
// wired here; a form that overrides them calls these versions too.
#pragma once

#include <string>
#include <vector>

#include "core/screens/forms/voq_proc_forms_contract.h"
#include "platform/ui/form.h"

namespace ui {
class CommandBarControl;
class ToolbarButton;
}  // namespace ui

namespace forms {

// The toolbar a record form carries, found by the control's name.
enum class ToolbarKind { None, Classic, CommandBar };

// A report selection form that Print hands the record form's table to.
class TableReportForm {
 public:
  virtual ~TableReportForm() = default;
  std::string sTable;
};

class MasterForm : public core::MasterDataForm, public ui::Form {
 public:
  explicit MasterForm(std::string name);

  std::string sFieldKey;  // the value a generic search on a non-code field returned
  // What the controls held when the edit began (empty while browsing or when unknown): Esc
  // undoes an unchanged record without asking.
  std::vector<std::string> values_at_edit_start;
  bool bDefaultF3Search = false;  // Find runs the standard searches; false: CustomSearch
  // The report selection form Print shows; null when the form has no report. Not owned.
  ui::Form* ReportForm = nullptr;

  // Loads the record of sCurrentKey into the controls; true when found.
  virtual bool VoqLoad() = 0;
  // Saves the record being edited; true when saved.
  virtual bool VoqSave() = 0;
  // Deletes the record shown; true when deleted.
  virtual bool VoqDelete() = 0;
  // The problems that keep the data from being saved; empty when it may be saved.
  virtual std::string ValuesValidation() = 0;
  // What the generic search reads for the active control: table (or join), column shown and
  // matched, column returned, fixed condition (empty for none).
  virtual std::string FindTableName(ui::Control* active) = 0;
  virtual std::string FindFieldName(ui::Control* active) = 0;
  virtual std::string FindReturnFieldName(ui::Control* active) = 0;
  virtual std::string FindWhereClause(ui::Control* active) = 0;

  // Fills the controls that depend on sFieldKey; true moves the focus on.
  virtual bool VoqLoadField() { return false; }
  // Extra columns of the generic search, in the bracket form it takes.
  virtual std::string FindComplement(ui::Control* active) {
    (void)active;
    return {};
  }
  // Fills the report form's sort choices before Print shows it.
  virtual void ReportSortFields() {}
  // Find on a form whose bDefaultF3Search is false.
  virtual void CustomSearch() {}

  // The toolbar handlers: each hands the form and the button to its dispatcher.
  void tlbToolBar_ButtonClick(ui::ToolbarButton& Button) override;
  virtual void cmbToolbar_Execute(ui::CommandBarControl& Control);

  ToolbarKind toolbar_kind() const;

 protected:
  // The machinery's part of loading: browse mode, the seven toolbar commands, the fields
  // cleared, and the standard searches on Find.
  void StartMasterForm();

  void Form_Activate() override;
  void Form_KeyDown(int& KeyCode, int Shift) override;
  void Form_Unload(int& Cancel) override;
};

// The form as a MasterForm, or null.
MasterForm* master_form(ui::Form& form);

}  // namespace forms
