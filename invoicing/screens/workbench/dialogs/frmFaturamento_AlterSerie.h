// frmFaturamento_AlterSerie, "Alteração de Série": the series dialog of a released order or a
// pending outgoing document. It lists the active series of the record's branch, refuses a
// series that does not fit the document's items, writes the chosen one and raises its flag;
// both buttons only hide the dialog.
#pragma once

#include <string>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"

namespace invoicing {

inline constexpr const char* kChooseSeriesFirst = "Selecione uma série primeiro.";
inline constexpr const char* kNfseSeriesWithProducts =
    "Não é possível atribuir uma série de NFS-e a um documento que possui produtos.";
inline constexpr const char* kProductSeriesWithServices =
    "Não é possível atribuir esta série e a um documento que possui serviços.";

class frmFaturamento_AlterSerie : public ui::Form {
 public:
  frmFaturamento_AlterSerie();

  // One of the two keys is empty.
  void VoqLoad(const std::string& vivi_pkey, const std::string& fiou_pkey);
  bool Confirmado() const { return confirmed_; }

  ui::ComboBox cboSerie{this, "cboSerie"};
  ui::CommandButton cmdSave{this, "cmdSave", "&Salvar"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Cancelar"};

  void cmdSave_Click();
  void cmdCancelar_Click();

 protected:
  void Form_Load() override;

 private:
  std::string vivi_pkey_, fiou_pkey_;
  bool confirmed_ = false;
};

}  // namespace invoicing
