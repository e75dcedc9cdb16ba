// The service orders page of the settings editor: the locked dates and required fields of the
// service order, the cash-flow account of the receivables it generates, and the SMS text sent
// when an order is entered.
#pragma once

#include "platform/ui/lookup_field.h"
#include "shell/screens/settings_pages/frmControl_Panel_Settings.h"
#include "shell/settings_pages/settings_page.h"

namespace shell {

// The check boxes, the lookup and the text box hold values that load fills and collect reads; the
// label is fixed help text. As the initialisers call editor(), the controls depend on the base
// being built first.
class ServiceOrdersSettingsPage : public SettingsPage {
 public:
  explicit ServiceOrdersSettingsPage(frmControl_Panel_Settings& editor);

  void lay_out() override;
  void load() override;
  void collect(SettingsSave& save) const override;

  // Stricter than chk_OS_LOCK_CLOSE_DATE: the opening date is set automatically and cannot be
  // changed at all.
  ui::CheckBox chk_OS_LOCK_REGI_DATE{
      &editor(), "chk_OS_LOCK_REGI_DATE",
      "Impedir manipulação da Data e Hora da Abertura da OS, tornando-a automática e inalterável"};
  ui::CheckBox chk_OS_TIPO_DEFEITO_OBRIGATORIO{
      &editor(), "chk_OS_TIPO_DEFEITO_OBRIGATORIO",
      "Tornar campo Tipo de Defeito como preenchmento obrigatório."};
  ui::CheckBox chk_OS_CAUSA_DEFEITO_OBRIGATORIO{
      &editor(), "chk_OS_CAUSA_DEFEITO_OBRIGATORIO",
      "Tornar campo Causa de Defeito como preenchmento obrigatório."};
  // Applies once the closing date has been filled in; from then on a change asks for a password
  // instead of being refused.
  ui::CheckBox chk_OS_LOCK_CLOSE_DATE{
      &editor(), "chk_OS_LOCK_CLOSE_DATE",
      "Exigir senha para alteração da Data e Hora de Encerramento da OS após seu preenchimento."};
  ui::CheckBox chk_OS_PREV_ATEND_OBRIGATORIO{
      &editor(), "chk_OS_PREV_ATEND_OBRIGATORIO",
      "Tornar campo Previsão de Atendimento como preenchmento obrigatório."};
  ui::CheckBox chk_OS_PERG_RESP_TODOS_OBRIG{
      &editor(), "chk_OS_PERG_RESP_TODOS_OBRIG",
      "Obrigar preenchimento de todas as perguntas na composição de descrições (perguntas e "
      "respostas)."};
  ui::CodeDescription per_OS_CAFL_RECEBER{&editor(), "per_OS_CAFL_RECEBER"};
  ui::TextBox txtSMS_OSER_NOVO{&editor(), "txtSMS_OSER_NOVO"};
  // Lists the four markers the text may contain. The page stores them as typed, so @OS_NUMERO is
  // saved as that word and not as a number.
  ui::Label lblSMS_OSER_NOVO{
      &editor(), "lblSMS_OSER_NOVO",
      "Mensagem SMS gerada no ato de lançamento da OS: @OS_NUMERO = Número da OS | "
      "@OS_CLIENTE_APL = Fantasia do Cliente | @FILIAL_APELIDO = Apelido da Filial | "
      "@FILIAL_FONE = Telefone da Filial"};
};

}  // namespace shell
