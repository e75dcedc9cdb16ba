-- The NF-e columns of an outgoing document that the generation request and the transmitter's
-- return files fill, the denial protocol and QR code of its extension row, the volume columns
-- compared with its release request, and the status codes of the tax authority.
ALTER TABLE Fiscal_Document_Out
  ADD COLUMN IF NOT EXISTS fiou_nfe_chave_acesso citext,
  ADD COLUMN IF NOT EXISTS fiou_nfe_lote_numero citext,
  ADD COLUMN IF NOT EXISTS fiou_nfe_lote_recibo citext,
  ADD COLUMN IF NOT EXISTS fiou_nfe_lote_datetime timestamp,
  ADD COLUMN IF NOT EXISTS fiou_nfe_protocolo citext,
  ADD COLUMN IF NOT EXISTS fiou_nfe_protocolo_datetime timestamp,
  ADD COLUMN IF NOT EXISTS fiou_nfe_digest_value citext,
  ADD COLUMN IF NOT EXISTS fiou_nfe_xml_filename citext,
  ADD COLUMN IF NOT EXISTS fiou_nfe_xml text,
  ADD COLUMN IF NOT EXISTS fiou_nfe_xml_file bytea,
  ADD COLUMN IF NOT EXISTS fiou_nfe_canc_xml_filename citext,
  ADD COLUMN IF NOT EXISTS fiou_nfe_canc_xml text,
  ADD COLUMN IF NOT EXISTS fiou_carr_espe citext,
  ADD COLUMN IF NOT EXISTS fiou_carr_nume citext;

-- Every return file names its document by access key, batch or receipt.
CREATE INDEX IF NOT EXISTS fiscal_document_out_nfe_key
  ON Fiscal_Document_Out (fiou_nfe_chave_acesso);
CREATE INDEX IF NOT EXISTS fiscal_document_out_nfe_batch
  ON Fiscal_Document_Out (fiou_nfe_lote_numero);
CREATE INDEX IF NOT EXISTS fiscal_document_out_nfe_receipt
  ON Fiscal_Document_Out (fiou_nfe_lote_recibo);

ALTER TABLE Fiscal_Document_Out_Ex
  ADD COLUMN IF NOT EXISTS fiex_nfe_protocolo_denegacao citext,
  ADD COLUMN IF NOT EXISTS fiex_nfe_protocolo_denegacao_datetime timestamp,
  ADD COLUMN IF NOT EXISTS fiex_nfe_qrCode text;

ALTER TABLE Fiscal_Series
  ADD COLUMN IF NOT EXISTS seri_nfse_rps_rpt citext,
  ADD COLUMN IF NOT EXISTS seri_padrao_nfse citext;

-- The tax authority's status codes: which are rejections and which deny the use of a document.
CREATE TABLE IF NOT EXISTS NFe_Stat (
  nfes_cstat citext PRIMARY KEY,
  nfes_descricao citext,
  nfes_rejeicao smallint DEFAULT 0,
  nfes_denegacao smallint DEFAULT 0
);
INSERT INTO NFe_Stat (nfes_cstat, nfes_descricao, nfes_rejeicao, nfes_denegacao) VALUES
  ('100', 'Autorizado o uso da NF-e', 0, 0),
  ('101', 'Cancelamento de NF-e homologado', 0, 0),
  ('103', 'Lote recebido com sucesso', 0, 0),
  ('104', 'Lote processado', 0, 0),
  ('110', 'Uso Denegado', 0, 1),
  ('135', 'Evento registrado e vinculado a NF-e', 0, 0),
  ('150', 'Autorizado o uso da NF-e, autorização fora de prazo', 0, 0),
  ('155', 'Cancelamento homologado fora de prazo', 0, 0),
  ('204', 'Rejeição: Duplicidade de NF-e', 1, 0),
  ('301', 'Uso Denegado: Irregularidade fiscal do emitente', 0, 1),
  ('302', 'Uso Denegado: Irregularidade fiscal do destinatário', 0, 1),
  ('303', 'Uso Denegado: Destinatário não habilitado a operar na UF', 0, 1),
  ('539', 'Rejeição: Duplicidade de NF-e com diferença na Chave de Acesso', 1, 0)
ON CONFLICT (nfes_cstat) DO NOTHING;
