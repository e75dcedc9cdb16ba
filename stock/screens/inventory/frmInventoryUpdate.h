// frmInventoryUpdate ("Atualização de Estoque - Inventário"): posts the first count of an
// inventory process to the kardex. Every counted product not posted yet is brought to zero at
// the inventory date and the counted quantity entered at the counted cost, product by product,
// each in a transaction of its own; lot processes also add the uncounted products that hold
// stock and move their lots. In simulation the run writes only the uncounted products.
#pragma once

#include <string>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/option_button.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/text_box.h"

namespace stock {

class frmInventoryUpdate : public ui::Form {
 public:
  frmInventoryUpdate();

  ui::Frame fraMovimento{this, "fraMovimento", "Configuração de Movimento"};
  ui::ComboBox cboAlmoxarifado{this, "cboAlmoxarifado"};
  ui::ComboBox cboEntrada{this, "cboEntrada"};
  ui::ComboBox cboSaida{this, "cboSaida"};
  ui::Frame fraKardex{this, "fraKardex", "Lançamento na Ficha Kardex"};
  ui::DatePicker dtpDataKardex{this, "dtpDataKardex"};
  ui::Label lblHora{this, "lblHora", "Hora do Inventário:"};
  ui::Label panHora{this, "panHora"};
  ui::TextBox txtDocumento{this, "txtDocumento", "INVENTÁRIO"};
  ui::TextBox txtMemo{this, "txtMemo"};
  ui::Frame fraStatus{this, "fraStatus", "Status do Processo"};
  ui::ProgressBar pgbStatus{this, "pgbStatus"};
  ui::Label panProduto{this, "panProduto"};
  ui::Label lblProcessando{this, "lblProcessando", "Processando"};
  ui::Label panAtual{this, "panAtual"};
  ui::Label lblDe{this, "lblDe", "de"};
  ui::Label panTotal{this, "panTotal"};
  ui::CommandButton cmdProcessar{this, "cmdProcessar", "&Processar"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "Cancelar"};

  // The process posted: selects its warehouse and locks it; a lot process has its kardex date
  // fixed to the day before its start.
  void SetInve_Pkey(const std::string& key);
  const std::string& Inve_Pkey() const { return inve_pkey_; }
  std::string DescricaoInventario;
  bool Simulacao = false;

  void cmdProcessar_Click();
  void dtpDataKardex_Change();

 protected:
  void Form_Load() override;

 private:
  bool authorised();
  void show_position(int position, int count, const std::string& description);
  void clear_status();

  std::string inve_pkey_;
};

}  // namespace stock
