-- The number an all-digit text stands for ("0000000123" is 123), NULL for any other text.
-- The numbering routines read the highest number of a text key through this expression, so an
-- index over the same expression lets them read it from the end of the index. For a register
-- whose codes are the key's last six characters, within a company (the key included, so the
-- read needs nothing from the table itself):
--   CREATE INDEX ... ON Customer (lower(cust_ente::text),
--     voq_digit_number(right(cust_pkey::text, 6))) INCLUDE (cust_pkey);
-- Not STRICT, so that the server writes its body into the statements and indexes that use it
-- instead of calling it for every row.
CREATE FUNCTION voq_digit_number(digits text) RETURNS numeric
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS $$ SELECT CASE WHEN digits ~ '^[0-9]+$' THEN digits::numeric END $$;
