// frm_ConsultaNotaFiscal_Export_Detail, "Detalhe da Exportação para o Item": one export detail
// of an outgoing item. "&Salvar" checks that a drawback or a registration number is given, and
// with a registration number a 44-character access key and a quantity; then writes and closes.
#pragma once

#include <string>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/text_box.h"

namespace invoicing {

inline constexpr const char* kExportNoNumber =
    "Ao menos uma das informações (Número do Drawback ou Número do Registro de Exportação) "
    "precisa ser preenchida.";
inline constexpr const char* kExportNoKeyOrQuantity =
    "Se o Número do Registro de Exportação for preenchido é obrigatório informar a Chave de "
    "Acesso e Quantidade.";

class frm_ConsultaNotaFiscal_Export_Detail : public ui::Form {
 public:
  frm_ConsultaNotaFiscal_Export_Detail();

  void Fiot_Pkey(const std::string& key) { fiot_pkey_ = key; }
  void VoqLoad(const std::string& itexp_id);

  ui::TextBox txtNumero_Drawback{this, "txtNumero_Drawback"};
  ui::Frame fraIndireta{this, "fraIndireta", "Grupo sobre exportação indireta"};
  ui::TextBox txtNumero_Registro{this, "txtNumero_Registro"};
  ui::TextBox txtChave_Acesso{this, "txtChave_Acesso"};
  ui::NumericEdit txtQtde{this, "txtQtde", 4};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Salvar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

  void cmdSalvar_Click();
  void cmdFechar_Click();

 protected:
  void Form_Load() override;

 private:
  std::string fiot_pkey_, itexp_id_;
};

}  // namespace invoicing
