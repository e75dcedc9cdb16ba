-- The billing pivots group a period's items by the month of their document and a key of the
-- joined tables. Without a count of the distinct months the server takes every document for
-- a group of its own, sums nothing in its workers and hands the leader every item to group
-- alone: counted, the workers sum the months first. Counted now, then by each analysis of
-- the table.
CREATE STATISTICS IF NOT EXISTS fiscal_document_out_month
  ON (date_trunc('month', fiou_date)) FROM Fiscal_Document_Out;
ANALYZE Fiscal_Document_Out;
