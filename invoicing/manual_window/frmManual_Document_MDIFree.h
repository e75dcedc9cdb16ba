// frmManual_Document_MDIFree, "Inclusão Manual de Nota Fiscal" as a free-standing window: the
// manual document form (same controls, item rows, stores, save and totals) under the
// stand-alone description, with the few controls of its own (freight mode, collection by the
// customer, NF-e emission type, order numbers, invoice memo). No menu command opens it;
// open_manual_document_window() does.
#pragma once

#include "invoicing/manual_document/frmManual_Document.h"

namespace invoicing {

class frmManual_Document_MDIFree : public frmManual_Document {
 public:
  frmManual_Document_MDIFree();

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

 protected:
  void Form_Load() override;

 private:
  void lay_out_own();
  void load_own_lists();
  void load_defaults();
};

// Opens the stand-alone window (a fresh one when none is open) and returns it.
frmManual_Document_MDIFree& open_manual_document_window();

}  // namespace invoicing
