// frmManual_Document_MDIFree, "Inclusão Manual de Nota Fiscal" as a free-standing window: the
// manual document form (same controls, item rows, stores, save and totals) under the
// stand-alone description, with the few controls of its own (freight mode, collection by the
// customer, NF-e emission type, order numbers, invoice memo). The menu command
// "CALL_Fat_Inclusao_Manual_Avulsa" opens it through open_manual_document_window().
#pragma once

#include "invoicing/manual_document/manual_document_store.h"
#include "invoicing/screens/manual_document/frmManual_Document.h"

namespace invoicing {

class frmManual_Document_MDIFree : public frmManual_Document {
 public:
  frmManual_Document_MDIFree();

  // Page 1: the carrier with its documents and address, and the volumes.
  ui::CodeDescription perCarrier{this, "perCarrier"};
  ui::MaskedEdit mskDocu_01{this, "mskDocu_01", "##.###.###/####-##"};
  ui::TextBox mskDocu_02{this, "mskDocu_02"};
  ui::TextBox txtCarr_Endereco{this, "txtCarr_Endereco"};
  ui::TextBox txtCarr_Numb{this, "txtCarr_Numb"};
  ui::TextBox txtCarr_Complemento{this, "txtCarr_Complemento"};
  ui::TextBox txtCarr_Bairro{this, "txtCarr_Bairro"};
  ui::TextBox txtCarr_Cidade{this, "txtCarr_Cidade"};
  ui::ComboBox cboCarr_UF{this, "cboCarr_UF", ui::vbComboDropdown};
  ui::MaskedEdit mskCarr_CEP{this, "mskCarr_CEP", "#####-###"};
  ui::NumericEdit txtCarr_Qtde{this, "txtCarr_Qtde", 0};
  ui::TextBox txtCarr_Numeros{this, "txtCarr_Numeros"};
  // Page 1: freight mode, collection by the customer and the order numbers.
  ui::ComboBox cboModalidade_Frete{this, "cboModalidade_Frete"};
  ui::CheckBox chkClienteRetira{this, "chkClienteRetira", "Cliente Retira (EX-WORKS)"};
  ui::TextBox txtPedido_Nosso{this, "txtPedido_Nosso"};
  ui::TextBox txtPedido_Cliente{this, "txtPedido_Cliente"};
  // Page 3: the invoice memo.
  ui::TextBox txtDupl_Memo{this, "txtDupl_Memo"};
  // Page 5: the NF-e emission type (its code is the entry's last character).
  ui::ComboBox cboNFE_TipoEmissao{this, "cboNFE_TipoEmissao"};

  // True once a save succeeded; closing then asks nothing.
  bool bDocumentoGerado() const { return saved(); }
  // The code of the chosen NF-e emission type ("1" normal).
  std::string emission_type() const;

  // A typed document number is padded with zeros to ten digits; one that is no number is
  // only warned about.
  void txtNumero_LostFocus();

  // The window's own header fields, for the save.
  void add_window_fields(manual::DocumentHeader& header) const override;
  std::function<void()> new_entry_opener() const override;

  // Loads the import-declaration text file at `path` as this workstation's repository lines
  // for the item dialog, replacing its earlier ones in one transaction. A file that cannot be
  // read or a bad line raises the error and keeps the earlier lines.
  void Importar_TXT_DI(const std::string& path);

 protected:
  void Form_Load() override;

 private:
  void lay_out_own();
  // A carrier found fills its documents and address.
  void fill_carrier(const std::string& key);
  void load_own_lists();
  void load_warehouses();
  void load_defaults();
};

// Opens the stand-alone window (a fresh one when none is open) and returns it.
frmManual_Document_MDIFree& open_manual_document_window();

}  // namespace invoicing
