-- The NFS-e return readers find a document by its RPS number and a DSF batch by the system's
-- batch number; the screens list the documents of a batch.
CREATE INDEX IF NOT EXISTS fiscal_document_out_ex_nfse_rps
  ON Fiscal_Document_Out_Ex (fiex_nfse_numero_rps);
CREATE INDEX IF NOT EXISTS fiscal_document_out_ex_nfse_batch
  ON Fiscal_Document_Out_Ex (fiex_nfse_lote_interno);
