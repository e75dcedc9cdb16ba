-- What the prints of issued documents read that no earlier file declares: the memo of a
-- document's instalments area, printed on the DANFE instead of the billing address.
ALTER TABLE Fiscal_Document_Out
  ADD COLUMN IF NOT EXISTS fiou_tall_memo citext;
