-- The highest order number of a branch that is a plain number, read highest first (the
-- numbering's own expression).
CREATE INDEX IF NOT EXISTS os_branch_number_value ON OS (oser_site,
  (CASE WHEN btrim(oser_docu_numb::text) ~ '^\s*[+-]?([0-9]+[.]?[0-9]*|[.][0-9]+)\s*$'
   THEN trunc(btrim(oser_docu_numb::text)::numeric) END));
