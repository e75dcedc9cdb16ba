#include "fiscal/screens/nfe_events/event_transmission.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/data/marn_generic_work.h"
#include "core/interop/Cls_Interop.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/settings/marn_generic_settings.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "fiscal/nfe_events/event_store.h"
#include "platform/vb/interaction.h"
#include "platform/vb/strings.h"

namespace fiscal::nfe_events {
namespace {

constexpr const char* kCrLf = "\r\n";
constexpr int kPasses = 41;  // n from 40 down to 0
constexpr const char* kModuleError = "Erro ao se comunicar com o Módulo VoqMarn 5.0 NF-e!";
constexpr const char* kNoAnswer = "O Módulo VoqMarn 5.0 NF-e não respondeu à mensagem enviada!";
constexpr const char* kAnsweredWithError =
    "O Módulo VoqMarn 5.0 NF-e respondeu à mensagem enviada, mas retornou o erro abaixo:";

std::string read_lines(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? kCrLf : "") + lines[i];
  return text;
}

void remove_quietly(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::remove(path, ec);
}

void tell_module_failure(const EventKind& kind, EventControls& c, const std::string& error) {
  const bool answered = !error.empty();
  c.ret.SetText(answered ? std::string(kModuleError) + kCrLf + kCrLf + error : kModuleError);
  Marn_Generic::EndWork();
  const std::string instruction = answered ? "Problemas na Geração" : "Falha de Comunicação";
  const std::string content =
      answered ? std::string(kAnsweredWithError) + kCrLf + kCrLf + error : kNoAnswer;
  if (kind.failures_in_message_box)
    vb::MsgBox(content, vb::vbCritical, instruction);
  else
    Voq_Proc::ShowTaskDialog(&c.task_dialog, instruction, content, "", Voq_Proc::kMessageTitle,
                             Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk,
                             Voq_Proc::kTaskIconError, Voq_Proc::kTaskIconInformation);
}

// Watches the transmitter's return folder for the event's answer.
EventOutcome await_return(const EventKind& kind, EventControls& c, const std::string& event_key,
                          const std::string& stem, const std::string& site) {
  const std::filesystem::path folder =
      std::filesystem::path(Marn_Generic::GetSetting("NFE_UNINFE_PATH", nullptr, site)) / "Retorno";
  const std::filesystem::path error_file = folder / (stem + kind.file_suffix + ".err");
  const std::filesystem::path return_file = folder / (stem + kind.file_suffix + ".xml");
  for (int n = kPasses - 1; n >= 0; --n) {
    if (std::filesystem::exists(error_file)) {
      c.ret.SetText(read_lines(error_file));
      delete_event(event_key);
      remove_quietly(error_file);
      c.send.SetEnabled(true);
      return EventOutcome::TransmitterError;
    }
    if (std::filesystem::exists(return_file)) {
      EventOutcome outcome = EventOutcome::NotApplicable;
      if (Cls_NotaFiscal::NFe_Processa_Arquivo_XML_Retorno_Evento(return_file.string(), site)) {
        const EventStatus status = event_status(event_key);
        c.ret.SetText(status.cstat + "-" + status.description);
        outcome = EventOutcome::Accepted;
        if (status.rejection) {
          delete_event(event_key);
          outcome = EventOutcome::Refused;
        }
      }
      remove_quietly(return_file);
      return outcome;
    }
    event_wait().wait(1000);
    c.ret.SetText("Aguardando retorno da Secretaria da Fazenda (" + std::to_string(n) + ")...");
    vb::DoEvents();
  }
  delete_event(event_key);
  c.ret.SetText(std::string("Tempo Esgotado!") + kCrLf + kCrLf +
                "O tempo máximo de espera foi atingido. Verifique se o módulo transmissor UNINFE "
                "está aberto próximo ao relógio do windows e tente novamente." +
                kCrLf + kCrLf + kind.timeout_advice);
  c.send.SetEnabled(true);
  return EventOutcome::TimedOut;
}

}  // namespace

std::string event_text(const std::string& typed) {
  std::size_t first = typed.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  std::size_t last = typed.find_last_not_of(' ');
  std::string text = typed.substr(first, last - first + 1);
  for (std::size_t at; (at = text.find(kCrLf)) != std::string::npos;) text.replace(at, 2, " ");
  return text;
}

EventOutcome transmit_event(const EventKind& kind, EventControls c, const std::string& fiou_pkey,
                            const std::string& access_key, const std::string& site) {
  const std::string text = event_text(c.text.Text());
  if (vb::Len(text) < 15) {
    vb::MsgBox("A descrição da correção aplicada precisa ter no mínimo 15 caracteres.",
               vb::vbExclamation, Voq_Proc::kMessageTitle);
    return EventOutcome::NotSent;
  }
  if (vb::MsgBox(kind.confirmation, vb::vbYesNo + vb::vbQuestion, Voq_Proc::kMessageTitle) !=
      vb::vbYes)
    return EventOutcome::NotSent;

  c.send.SetEnabled(false);
  c.close.SetEnabled(false);
  EventOutcome outcome = EventOutcome::NotSent;
  {
    vb::BusyPointer busy;
    c.ret.SetText(kind.creating);
    vb::DoEvents();
    std::string event_key;
    if (!Cls_NotaFiscal::Gera_Evento(fiou_pkey, kind.type, text, event_key)) {
      Marn_Generic::EndWork();
      vb::MsgBox("Não foi possível gerar o evento.", vb::vbCritical, Voq_Proc::kMessageTitle);
      c.send.SetEnabled(true);
    } else {
      c.ret.SetText(kind.sending);
      vb::DoEvents();
      Cls_Interop interop;
      std::string message_id, error;
      if (interop.Send_Message(Cls_Interop::kModuloNFe, kind.subject, message_id, "", event_key,
                               error, "", true)) {
        std::string stem = access_key;
        if (kind.stem_with_sequence) {
          const long seq = event_sequence(event_key);
          stem += (seq < 10 ? "0" : "") + std::to_string(seq);
        }
        outcome = await_return(kind, c, event_key, stem, site);
      } else {
        delete_event(event_key);
        tell_module_failure(kind, c, error);
        c.send.SetEnabled(true);
      }
    }
  }
  c.close.SetEnabled(true);
  Marn_Generic::EndWork();
  return outcome;
}

}  // namespace fiscal::nfe_events
