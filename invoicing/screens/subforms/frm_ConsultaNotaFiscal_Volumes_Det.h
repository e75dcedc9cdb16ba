// frm_ConsultaNotaFiscal_Volumes_Det, "Volume": one new or existing volume of an outgoing
// document, with how much of each item and batch it holds. Each row shows what the other
// volumes leave free; a typed quantity above it is refused. "&Salvar" writes the volume and its
// lines in one transaction and closes; "&Fechar" closes without saving.
#pragma once

#include <string>
#include <vector>

#include "invoicing/subforms/volume_store.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/report_control.h"
#include "platform/ui/text_box.h"

namespace invoicing {

inline constexpr const char* kInvalidQuantity = "Quantidade inválida.";
inline constexpr const char* kOverPending =
    "A quantidade selecionada para o volume supera a quantidade pendente.";
inline constexpr const char* kNoContents =
    "Selecione ao menos um produto e quantidade para constar no volume.";
inline constexpr const char* kNoDescription =
    "Especifique uma descrição/nomenclatura para o volume.";

class frm_ConsultaNotaFiscal_Volumes_Det : public ui::Form {
 public:
  frm_ConsultaNotaFiscal_Volumes_Det();

  // An empty volume key stands for a new volume. The caller fills txtDesc first; an existing
  // volume's observations are shown so that saving keeps them.
  void VoqLoad(const std::string& fiou_pkey, const std::string& fiov_pkey);
  bool Saved() const { return saved_; }

  ui::ReportControl rptDetail{this, "rptDetail"};
  ui::TextBox txtDesc{this, "txtDesc"};
  ui::TextBox txtMemo{this, "txtMemo"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Salvar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

  void cmdSalvar_Click();
  void cmdFechar_Click();

 protected:
  void Form_Load() override;

 private:
  void rptDetail_ValueChanging(ui::ReportRow& row, ui::ReportColumn& column, vb::Variant& value,
                               bool& cancel);
  void fill_grid();

  std::string fiou_pkey_, fiov_pkey_;
  std::vector<subforms::ContentRow> rows_;
  bool saved_ = false;
};

}  // namespace invoicing
