-- What the prints of issued documents read that no earlier file declares: the memo of a
-- document's instalments area (printed on the DANFE instead of the billing address) and the
-- NFS-e report template of a service series.
ALTER TABLE Fiscal_Document_Out
  ADD COLUMN IF NOT EXISTS fiou_tall_memo citext;

ALTER TABLE Fiscal_Series
  ADD COLUMN IF NOT EXISTS seri_nfse_rpt citext;
