-- The card refuses a code or description another product holds, comparing them as the text
-- columns compare (letter case and trailing blanks ignored); these indexes answer those checks
-- without reading every product.
CREATE INDEX IF NOT EXISTS product_code_trimmed ON Product ((rtrim(prod_bar__code)::citext));
CREATE INDEX IF NOT EXISTS product_description_trimmed ON Product ((rtrim(prod_desc)::citext));
