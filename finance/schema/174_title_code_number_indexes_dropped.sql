-- The next title code is the highest of the company and year, read from the end of the
-- account_*_code_sequence indexes. The indexes over the code's number alone served no other
-- read, and the planner took them for that one: read from their end they walk back through
-- every other year's higher codes (at a new year, a whole year of titles) before they meet the
-- first code of the year asked for.
DROP INDEX IF EXISTS account_toreceive_code_number;
DROP INDEX IF EXISTS account_topay_code_number;
