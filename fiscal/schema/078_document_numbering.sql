-- Numbering of outgoing documents: the NSU, RPS and internal batch columns the sequences read,
-- the indexes that read the highest stored number from the end of an index, and the counters
-- that serialise the takers of one sequence.
ALTER TABLE Fiscal_Document_Out
  ADD COLUMN IF NOT EXISTS fiou_docu_numb citext,
  ADD COLUMN IF NOT EXISTS fiou_nsu numeric(10,0),
  ADD COLUMN IF NOT EXISTS fiou_nsu_date timestamp;

ALTER TABLE Fiscal_Document_Out_Ex
  ADD COLUMN IF NOT EXISTS fiex_nfse_numero_rps numeric(10,0) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fiex_nfse_lote_interno numeric(10,0) DEFAULT 0;

-- The highest NF-e number of a series (all-digit numbers only) and of a coupon series (the
-- seven characters after the three-character prefix). The series is keyed lowered into text,
-- which matches as the case-insensitive column does: a descent that compares the series as
-- citext at every step costs more the larger the table, and the next number is read at every
-- document saved.
DROP INDEX IF EXISTS fiscal_document_out_nfe_number;
DROP INDEX IF EXISTS fiscal_document_out_ecf_number;
CREATE INDEX IF NOT EXISTS fiscal_document_out_nfe_series_number
  ON Fiscal_Document_Out (lower(fiou_seri::text), voq_digit_number(btrim(fiou_docu_numb::text)));
CREATE INDEX IF NOT EXISTS fiscal_document_out_ecf_series_number
  ON Fiscal_Document_Out (lower(fiou_seri::text),
                          voq_digit_number(substr(fiou_docu_numb::text, 4, 7)));
CREATE INDEX IF NOT EXISTS fiscal_document_out_nsu
  ON Fiscal_Document_Out (fiou_nsu);
CREATE INDEX IF NOT EXISTS fiscal_document_out_ex_group
  ON Fiscal_Document_Out_Ex (fiex_grupo_fiou_fkey);

-- One row per sequence (kind and series; the series is empty for the sequences that span
-- every series): the last number taken. The row is created on first use from the highest
-- number stored, and each taker updates it inside its saving transaction, so the row lock
-- makes the next taker wait until the number is stored or given back by a rollback.
CREATE TABLE IF NOT EXISTS Fiscal_Document_Out_Counter (
  fioc_kind citext NOT NULL,
  fioc_seri citext NOT NULL DEFAULT '',
  fioc_last bigint NOT NULL DEFAULT 0,
  PRIMARY KEY (fioc_kind, fioc_seri)
);
