// The three registers of the extinguisher service, one design on the shared toolbar machinery:
// technical standards (frmCad_Normas_Tecnicas), extinguishing-agent types with their unit of
// measure and the product that is the agent (frmCad_Tipo_Ag_Extin) and the inspection checks
// (frmCad_Verificacoes). A record is a code of three characters (zero-filled), a name unique in its
// register and notes; a new check is offered to both the extinguisher and the cylinder inspection.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/command_button.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/text_box.h"
#include "platform/ui/toolbar.h"
#include "registers/screens/simple/simple_register_form.h"

namespace services::inspection {

struct InspectionRegister {
  registers::SimpleRegisterForm_Options form;
  const char* name_column;
  const char* memo_column;
  const char* name_caption;    // "Nome do Agente Extintor"
  const char* desc_label;      // the caption beside the name
  const char* memo_label;      // the caption beside the notes
  bool numeric_code;           // standards: the code must be a number
  const char* unit_column;     // agents: their unit of measure; null for the others
  const char* product_column;  // agents: the product that is the agent itself; null for others
  const char* new_row_flags;   // checks: the usage flags a new row takes; null for the others
};

class InspectionRegisterForm : public registers::SimpleRegisterForm {
 public:
  explicit InspectionRegisterForm(const InspectionRegister& reg);

  bool VoqSave() override;
  void ReportSortFields() override;

  ui::Toolbar tlbToolBar{this, "tlbToolBar"};
  ui::TextBox txtCode{this, "txtCode"};
  ui::TextBox txtDesc{this, "txtDesc"};
  ui::TextBox txtUnidade{this, "txtUnidade"};
  ui::TextBox txtMemo{this, "txtMemo"};
  ui::CodeDescription perProduto{this, "perProduto"};
  ui::CommandButton cmdClose{this, "cmdClose", "&Fechar"};

 protected:
  ui::TextBox& code_box() override { return txtCode; }
  void show(const db::Recordset& row) override;
  registers::ColumnValues values(bool inserting) override;
  std::vector<std::string> invalid_fields() override;
  void reset_untagged() override;

 private:
  void perProduto_Search(std::string& key, bool& found, int mode);
  InspectionRegister reg_;
};

class frmCad_Normas_Tecnicas : public InspectionRegisterForm {
 public:
  frmCad_Normas_Tecnicas();
};
class frmCad_Tipo_Ag_Extin : public InspectionRegisterForm {
 public:
  frmCad_Tipo_Ag_Extin();
};
class frmCad_Verificacoes : public InspectionRegisterForm {
 public:
  frmCad_Verificacoes();
};

}  // namespace services::inspection
