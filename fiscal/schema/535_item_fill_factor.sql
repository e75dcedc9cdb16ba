-- The items of an outgoing document are written and then, in the same transaction, given their
-- taxes by the recalculation. Pages filled only half by the insert keep room for those new
-- versions beside the old ones, so the update rewrites no index entry (the table has eight).
ALTER TABLE Fiscal_Document_Out_Item SET (fillfactor = 50);
