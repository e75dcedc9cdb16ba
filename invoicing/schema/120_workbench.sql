-- What the invoicing workbench reads and writes of release requests, their items and their
-- history, the documents' pending electronic steps and the series that print on their own.
ALTER TABLE Solicitacao_Liberacao
  ADD COLUMN IF NOT EXISTS solbp_vivi_fkey citext,
  ADD COLUMN IF NOT EXISTS solbp_roma_fkey citext,
  ADD COLUMN IF NOT EXISTS solbp_observacoes citext;
CREATE INDEX IF NOT EXISTS solicitacao_liberacao_situacao ON Solicitacao_Liberacao (solbp_situacao);
CREATE UNIQUE INDEX IF NOT EXISTS solicitacao_liberacao_id ON Solicitacao_Liberacao (solbp_id);

ALTER TABLE Solicitacao_Liberacao_Itens
  ADD COLUMN IF NOT EXISTS solbi_qtde numeric(19,4) DEFAULT 0;
CREATE INDEX IF NOT EXISTS solicitacao_liberacao_itens_request
  ON Solicitacao_Liberacao_Itens (solbi_solbp_fkey);

-- One row per change of a request's situation.
CREATE TABLE IF NOT EXISTS Solicitacao_Liberacao_Log (
  sollg_pkey citext PRIMARY KEY DEFAULT NEWID(),
  sollg_solbp_id bigint,
  sollg_data timestamp,
  sollg_situacao smallint,
  sollg_cuse_fkey citext,
  sollg_observacoes citext
);
CREATE INDEX IF NOT EXISTS solicitacao_liberacao_log_request
  ON Solicitacao_Liberacao_Log (sollg_solbp_id);

-- The date the document's cancellation was asked of the authority, and whether its DANFE or
-- NFS-e was printed (the printing area sets it).
ALTER TABLE Fiscal_Document_Out
  ADD COLUMN IF NOT EXISTS fiou_nfe_ped_canc_date timestamp,
  ADD COLUMN IF NOT EXISTS fiou_nfe_danfe smallint DEFAULT 0;
ALTER TABLE Fiscal_Series
  ADD COLUMN IF NOT EXISTS seri_print_auto smallint DEFAULT 0;

-- The grid's two reads: released quantities by order, pending documents by status.
CREATE INDEX IF NOT EXISTS sell_order_iten_to_invoice ON Sell_Order_Iten (seli_vivi_fkey)
  WHERE seli_qty_faturar <> 0;
CREATE INDEX IF NOT EXISTS fiscal_document_out_stat ON Fiscal_Document_Out (fiou_stat);

-- What went wrong after a document was invoiced from the workbench (its branch on the
-- receivables, the dialogs' follow-up steps), kept until the step is completed.
CREATE TABLE IF NOT EXISTS Faturamento_Pendencia (
  fapd_pkey citext PRIMARY KEY DEFAULT NEWID(),
  fapd_fiou_fkey citext NOT NULL,
  fapd_etapa citext NOT NULL,
  fapd_erro citext,
  fapd_data timestamp DEFAULT GETDATE(),
  fapd_cuse_fkey citext
);
CREATE INDEX IF NOT EXISTS faturamento_pendencia_document ON Faturamento_Pendencia (fapd_fiou_fkey);
