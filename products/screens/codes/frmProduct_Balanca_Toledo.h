// frmProduct_Balanca_Toledo, "Parâmetros para Balança - Toledo": one product's parameters for
// the Toledo retail scales (department, sale type, shelf life, printed dates, four descriptive
// lines) and its links to a shared tare, nutrition-facts record and extra-information text,
// each kept by its own dialog.
#pragma once

#include <optional>
#include <string>

#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/panel.h"
#include "platform/ui/text_box.h"
#include "products/codes/scale_store.h"

namespace products::codes {

// The dialogs of the shared registers: a fresh one makes a new record; VoqLoad shows one.
class ScaleRegisterDialog : public ui::Form {
 public:
  // Meant to be read after ShowModal returns and before the dialog is unloaded. True means a
  // record was saved, so the caller's list needs refilling.
  bool Success() const { return success_; }
  // Call it after Load and before ShowModal, with the key as text. Skipping it leaves the dialog
  // in its new-record state.
  void VoqLoad(const std::string& key);
  void cmdSalvar_Click();
  void cmdFechar_Click();

  // Shows the key of a loaded record; it is not filled for a new one, whose key is known only
  // after the save.
  ui::Panel panCodigo{this, "panCodigo"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Salvar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

 protected:
  explicit ScaleRegisterDialog(std::string name);
  // Fills the fields from the record; false when there is none.
  virtual bool load(int key) = 0;
  // The refusal of the fields, or empty; then the save, giving the record's key.
  virtual std::string refusal() = 0;
  // An empty key asks for a new record, a given one for an update. The returned key is kept in
  // key_, so it must be that of the record just written.
  virtual int save(std::optional<int> key) = 0;

 private:
  // Empty for a new record. Set only after load() succeeds or by a save, and it chooses between
  // the insert and the edit right.
  std::optional<int> key_;
  // Stays false if the dialog is closed by any way other than a completed save.
  bool success_ = false;
};

// Edits a shared tare. The type and a description are required before it saves.
class frmProduct_Balanca_Toledo_Tara : public ScaleRegisterDialog {
 public:
  frmProduct_Balanca_Toledo_Tara();
  ui::ComboBox cboTipo_Tara{this, "cboTipo_Tara", ui::vbComboDropdownList};
  // Three decimals, in step with the "#0.000" format the constructor sets: a tare of 0.015 Kg can
  // be entered to the gram.
  ui::NumericEdit txtTara{this, "txtTara", 3};
  ui::TextBox txtDescricao{this, "txtDescricao"};

 protected:
  bool load(int key) override;
  std::string refusal() override;
  int save(std::optional<int> key) override;
};

// Edits a shared nutrition record: the portion, the household measure and eight amounts that are
// stored as an array.
class frmProduct_Balanca_Toledo_InfoNut : public ScaleRegisterDialog {
 public:
  frmProduct_Balanca_Toledo_InfoNut();
  ui::NumericEdit txtQtde_Porcao{this, "txtQtde_Porcao", 0};
  ui::ComboBox cboUnidade_Porcao{this, "cboUnidade_Porcao", ui::vbComboDropdownList};
  ui::NumericEdit txtMedida_Caseira_Parte_Inteira{this, "txtMedida_Caseira_Parte_Inteira", 0};
  // Holds the code of a fraction and not its value; together with the whole part, 2 and entry "3 -
  // 1/2" describe two and a half measures.
  ui::ComboBox cboMedida_Caseira_Decimal{this, "cboMedida_Caseira_Decimal",
                                         ui::vbComboDropdownList};
  ui::ComboBox cboMedida_Caseira{this, "cboMedida_Caseira", ui::vbComboDropdownList};
  ui::NumericEdit txtValor_Energetico{this, "txtValor_Energetico", 0};
  ui::NumericEdit txtCarboidratos{this, "txtCarboidratos", 1};
  ui::NumericEdit txtProteinas{this, "txtProteinas", 1};
  ui::NumericEdit txtGordura_Totais{this, "txtGordura_Totais", 1};
  ui::NumericEdit txtGordura_Saturada{this, "txtGordura_Saturada", 1};
  ui::NumericEdit txtGordura_Trans{this, "txtGordura_Trans", 1};
  ui::NumericEdit txtFibra_Alimentar{this, "txtFibra_Alimentar", 1};
  ui::NumericEdit txtSodio{this, "txtSodio", 1};

 protected:
  bool load(int key) override;
  // Nothing to refuse: the three lists start on an entry and the other fields are numeric.
  std::string refusal() override { return {}; }
  int save(std::optional<int> key) override;

 private:
  // The eight amount fields in the order of the stored array. The pointers lead to this dialog's
  // own members, so they must not outlive it.
  std::array<ui::NumericEdit*, 8> nutrients();
};

class frmProduct_Balanca_Toledo_Extra_1 : public ScaleRegisterDialog {
 public:
  frmProduct_Balanca_Toledo_Extra_1();
  // Derived from the length of txtDescricao while the user types; it is display only and is not
  // saved.
  ui::Panel panLinhas{this, "panLinhas"};
  ui::TextBox txtObservacoes{this, "txtObservacoes"};
  ui::TextBox txtDescricao{this, "txtDescricao"};

 protected:
  bool load(int key) override;
  std::string refusal() override;
  int save(std::optional<int> key) override;
};

class frmProduct_Balanca_Toledo : public ui::Form {
 public:
  frmProduct_Balanca_Toledo();
  // Call after Load, once the lists are filled. A product with nothing stored keeps the starting
  // values but is still remembered for the save.
  void VoqLoad(const std::string& product_key);

  // Saved as the first two characters of the entry, not as its position, so entries can be
  // reordered without touching stored parameters.
  ui::ComboBox cboDepartamento{this, "cboDepartamento", ui::vbComboDropdownList};
  ui::ComboBox cboTipo_Venda{this, "cboTipo_Venda", ui::vbComboDropdownList};
  ui::NumericEdit txtDias_Validade{this, "txtDias_Validade", 0};
  ui::CheckBox chkEmbalagem{this, "chkEmbalagem", "Imprimir Data de Embalagem"};
  ui::CheckBox chkValidade{this, "chkValidade", "Imprimir Data de Validade"};
  // Lists the keys of the shared records without their descriptions; the detail button shows what
  // is behind a key.
  ui::ComboBox cboTara{this, "cboTara", ui::vbComboDropdownList};
  ui::CommandButton cmdTara_Add{this, "cmdTara_Add", "Novo"};
  ui::CommandButton cmdTara_Detalhe{this, "cmdTara_Detalhe", "Detalhar"};
  ui::CommandButton cmdTara_Limpar{this, "cmdTara_Limpar", "Limpar"};
  ui::ComboBox cboInfoNutricional{this, "cboInfoNutricional", ui::vbComboDropdownList};
  ui::CommandButton cmdInfo_Add{this, "cmdInfo_Add", "Novo"};
  ui::CommandButton cmdInfo_Detalhe{this, "cmdInfo_Detalhe", "Detalhar"};
  ui::CommandButton cmdInfo_Limpar{this, "cmdInfo_Limpar", "Limpar"};
  ui::ComboBox cboInfoExtra_1{this, "cboInfoExtra_1", ui::vbComboDropdownList};
  ui::CommandButton cmdExtra_Add{this, "cmdExtra_Add", "Novo"};
  ui::CommandButton cmdExtra_Detalhe{this, "cmdExtra_Detalhe", "Detalhar"};
  ui::CommandButton cmdExtra_Limpar{this, "cmdExtra_Limpar", "Limpar"};
  ui::TextBox txtDescritivo_1{this, "txtDescritivo_1"};
  ui::TextBox txtDescritivo_2{this, "txtDescritivo_2"};
  ui::TextBox txtDescritivo_3{this, "txtDescritivo_3"};
  ui::TextBox txtDescritivo_4{this, "txtDescritivo_4"};
  ui::CommandButton cmdExcluir{this, "cmdExcluir", "&Excluir"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Salvar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

  void cmdSalvar_Click();
  void cmdExcluir_Click();

 protected:
  void Form_Load() override;

 private:
  // Both templates are defined in the .cpp file, which is enough because they are private and used
  // from the constructor there.
  template <class Dialog>
  void add_record(ui::ComboBox& list, ScaleRegister r);
  // `refusal` is the message shown when no entry is selected; otherwise the selected record is
  // opened and reselected after a save.
  template <class Dialog>
  void detail_record(ui::ComboBox& list, ScaleRegister r, const std::string& refusal);
  void fill(ui::ComboBox& list, ScaleRegister r);

  // The product the parameters are saved under, set on each VoqLoad whether or not any are stored.
  std::string product_;
  // The same key when parameters were found, otherwise empty. It selects the right to ask and is
  // the key used for deletion.
  std::string existing_;
};

// Returns once the modal form has been closed, whether the user saved, deleted or just left.
void show_scale_parameters(const std::string& product_key);

}  // namespace products::codes
