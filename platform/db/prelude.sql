-- The SQL prelude, installed in every database before the areas' schema files: the server
-- functions our statements call by the names the application has always used, so that a
-- statement reads the same here as it did on SQL Server.
--
-- It is applied again whenever its text changes, so everything here is written to be re-run
-- (IF NOT EXISTS, CREATE OR REPLACE). CREATE OR REPLACE cannot change a function's result
-- type: such a change needs a DROP FUNCTION IF EXISTS before it.
--
-- Dialect notes for statement writers:
--  * DATEADD, DATEDIFF and DATEPART take the date part as a text: DATEADD('day', 1, x),
--    not DATEADD(day, 1, x). The parts and their abbreviations are SQL Server's (year yy
--    yyyy, quarter qq q, month mm m, dayofyear dy y, day dd d, week wk ww, weekday dw w,
--    hour hh, minute mi n, second ss s, millisecond ms, microsecond mcs).
--  * GETDATE() is the time of the statement, not of the transaction.
--  * Text columns are citext: = and LIKE ignore letter case. Accent-blind searches compare
--    voq_unaccent(column) LIKE voq_unaccent(pattern) instead of LIKE classes such as
--    '[AÃÁÀÂÄ]'.
--  * NULLs sort last when ascending here; write NULLS FIRST where the order of NULLs matters.

CREATE EXTENSION IF NOT EXISTS citext;
CREATE EXTENSION IF NOT EXISTS pgcrypto;
CREATE EXTENSION IF NOT EXISTS unaccent;

CREATE SCHEMA IF NOT EXISTS dbo;

-- A new key: a GUID in upper case without braces, 36 characters.
CREATE OR REPLACE FUNCTION NEWID() RETURNS text
LANGUAGE sql VOLATILE PARALLEL SAFE AS
$$ SELECT upper(gen_random_uuid()::text) $$;

-- The local date and time when the statement began (the session runs in the workstation's
-- zone). A session that sets voq.now (tests do) sees that instant instead, in every statement.
CREATE OR REPLACE FUNCTION GETDATE() RETURNS timestamp
LANGUAGE sql STABLE PARALLEL SAFE AS
$$ SELECT COALESCE(NULLIF(current_setting('voq.now', true), '')::timestamp,
                   statement_timestamp()::timestamp) $$;

-- The first argument, or the second when it is NULL; the result takes the common type of the
-- two, so ISNULL(price, 0), ISNULL(name, '') and ISNULL(date, GETDATE()) all work.
CREATE OR REPLACE FUNCTION ISNULL(value anycompatible, replacement anycompatible)
RETURNS anycompatible
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT coalesce(value, replacement) $$;

-- Characters of the value's text, trailing blanks not counted.
CREATE OR REPLACE FUNCTION LEN(value text) RETURNS integer
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS
$$ SELECT length(rtrim(value, ' ')) $$;

CREATE OR REPLACE FUNCTION LEN(value numeric) RETURNS integer
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS
$$ SELECT length(value::text) $$;

-- 1 when the text reads as a number (blanks around, a sign, decimals, an exponent, a currency
-- sign in front), else 0; NULL gives 0. Numbers are always numeric.
CREATE OR REPLACE FUNCTION ISNUMERIC(value text) RETURNS integer
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT CASE WHEN value ~ '^\s*[$]?\s*[+-]?(\d+[.]?\d*|[.]\d+)([eEdD][+-]?\d+)?\s*$'
               THEN 1 ELSE 0 END $$;

CREATE OR REPLACE FUNCTION ISNUMERIC(value numeric) RETURNS integer
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT CASE WHEN value IS NULL THEN 0 ELSE 1 END $$;

-- 1-based position of `find` in `search` from `start`, ignoring letter case; 0 when absent.
CREATE OR REPLACE FUNCTION CHARINDEX(find text, search text, start integer DEFAULT 1)
RETURNS integer
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS
$$
DECLARE
  first integer := greatest(start, 1);
  found integer;
BEGIN
  IF find = '' THEN
    RETURN 0;
  END IF;
  found := strpos(lower(substr(search, first)), lower(find));
  RETURN CASE WHEN found = 0 THEN 0 ELSE found + first - 1 END;
END
$$;

-- The date part's canonical name, for the abbreviations SQL Server accepts.
CREATE OR REPLACE FUNCTION voq_datepart_name(part text) RETURNS text
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS
$$
BEGIN
  CASE lower(trim(part))
    WHEN 'year', 'yy', 'yyyy' THEN RETURN 'year';
    WHEN 'quarter', 'qq', 'q' THEN RETURN 'quarter';
    WHEN 'month', 'mm', 'm' THEN RETURN 'month';
    WHEN 'dayofyear', 'dy', 'y' THEN RETURN 'dayofyear';
    WHEN 'day', 'dd', 'd' THEN RETURN 'day';
    WHEN 'week', 'wk', 'ww' THEN RETURN 'week';
    WHEN 'weekday', 'dw', 'w' THEN RETURN 'weekday';
    WHEN 'hour', 'hh' THEN RETURN 'hour';
    WHEN 'minute', 'mi', 'n' THEN RETURN 'minute';
    WHEN 'second', 'ss', 's' THEN RETURN 'second';
    WHEN 'millisecond', 'ms' THEN RETURN 'millisecond';
    WHEN 'microsecond', 'mcs' THEN RETURN 'microsecond';
    ELSE
      RAISE EXCEPTION 'Parte de data desconhecida: "%".', part USING ERRCODE = '22023';
  END CASE;
END
$$;

-- The date moved by a whole number of parts; a month or year that lands past the end of the
-- month gives its last day (DATEADD('month', 1, '2024-01-31') = 2024-02-29).
CREATE OR REPLACE FUNCTION DATEADD(part text, amount double precision, value timestamp)
RETURNS timestamp
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS
$$
DECLARE
  n integer := trunc(amount);
BEGIN
  CASE voq_datepart_name(part)
    WHEN 'year' THEN RETURN value + make_interval(years => n);
    WHEN 'quarter' THEN RETURN value + make_interval(months => 3 * n);
    WHEN 'month' THEN RETURN value + make_interval(months => n);
    WHEN 'week' THEN RETURN value + make_interval(weeks => n);
    WHEN 'hour' THEN RETURN value + make_interval(hours => n);
    WHEN 'minute' THEN RETURN value + make_interval(mins => n);
    WHEN 'second' THEN RETURN value + make_interval(secs => n);
    WHEN 'millisecond' THEN RETURN value + n * interval '1 millisecond';
    WHEN 'microsecond' THEN RETURN value + n * interval '1 microsecond';
    ELSE RETURN value + make_interval(days => n);  -- day, dayofyear, weekday
  END CASE;
END
$$;

-- Boundaries of the part crossed from `start_value` to `end_value`, as SQL Server counts
-- them: DATEDIFF('day', '2024-01-01 23:59', '2024-01-02 00:01') = 1; weeks begin on Sunday.
CREATE OR REPLACE FUNCTION DATEDIFF(part text, start_value timestamp, end_value timestamp)
RETURNS bigint
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS
$$
DECLARE
  p text := voq_datepart_name(part);
  s double precision := extract(epoch FROM start_value);
  e double precision := extract(epoch FROM end_value);
BEGIN
  CASE p
    WHEN 'year' THEN
      RETURN extract(year FROM end_value)::bigint - extract(year FROM start_value)::bigint;
    WHEN 'quarter' THEN
      RETURN (extract(year FROM end_value)::bigint * 4 + extract(quarter FROM end_value)::bigint)
           - (extract(year FROM start_value)::bigint * 4 + extract(quarter FROM start_value)::bigint);
    WHEN 'month' THEN
      RETURN (extract(year FROM end_value)::bigint * 12 + extract(month FROM end_value)::bigint)
           - (extract(year FROM start_value)::bigint * 12 + extract(month FROM start_value)::bigint);
    WHEN 'week' THEN
      -- 1899-12-31 was a Sunday.
      RETURN floor((end_value::date - date '1899-12-31') / 7.0)::bigint
           - floor((start_value::date - date '1899-12-31') / 7.0)::bigint;
    WHEN 'hour' THEN RETURN floor(e / 3600)::bigint - floor(s / 3600)::bigint;
    WHEN 'minute' THEN RETURN floor(e / 60)::bigint - floor(s / 60)::bigint;
    WHEN 'second' THEN RETURN floor(e)::bigint - floor(s)::bigint;
    WHEN 'millisecond' THEN
      RETURN floor(extract(epoch FROM end_value - date_trunc('second', end_value)) * 1000)::bigint
           - floor(extract(epoch FROM start_value - date_trunc('second', start_value)) * 1000)::bigint
           + (floor(e)::bigint - floor(s)::bigint) * 1000;
    WHEN 'microsecond' THEN
      RETURN (extract(epoch FROM end_value - start_value) * 1000000)::bigint;
    ELSE RETURN end_value::date - start_value::date;  -- day, dayofyear, weekday
  END CASE;
END
$$;

-- One part of the date as a number; weekday 1 is Sunday, and week 1 is the week of 1 January
-- (weeks beginning on Sunday), as SQL Server counts them for a Brazilian login.
CREATE OR REPLACE FUNCTION DATEPART(part text, value timestamp) RETURNS integer
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS
$$
BEGIN
  CASE voq_datepart_name(part)
    WHEN 'year' THEN RETURN extract(year FROM value);
    WHEN 'quarter' THEN RETURN extract(quarter FROM value);
    WHEN 'month' THEN RETURN extract(month FROM value);
    WHEN 'dayofyear' THEN RETURN extract(doy FROM value);
    WHEN 'day' THEN RETURN extract(day FROM value);
    WHEN 'week' THEN
      RETURN (extract(doy FROM value)::integer - 1
              + extract(dow FROM date_trunc('year', value))::integer) / 7 + 1;
    WHEN 'weekday' THEN RETURN extract(dow FROM value)::integer + 1;
    WHEN 'hour' THEN RETURN extract(hour FROM value);
    WHEN 'minute' THEN RETURN extract(minute FROM value);
    WHEN 'second' THEN RETURN floor(extract(second FROM value));
    WHEN 'millisecond' THEN RETURN floor(extract(microseconds FROM value) / 1000)::integer % 1000;
    ELSE RETURN extract(microseconds FROM value)::integer % 1000000;
  END CASE;
END
$$;

CREATE OR REPLACE FUNCTION YEAR(value timestamp) RETURNS integer
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS
$$ SELECT extract(year FROM value)::integer $$;

CREATE OR REPLACE FUNCTION MONTH(value timestamp) RETURNS integer
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS
$$ SELECT extract(month FROM value)::integer $$;

CREATE OR REPLACE FUNCTION DAY(value timestamp) RETURNS integer
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS
$$ SELECT extract(day FROM value)::integer $$;

-- Pass-phrase encryption: the same pass phrase gives the text back; a wrong one, or bytes that
-- are no cipher text, give NULL, as on SQL Server.
CREATE OR REPLACE FUNCTION ENCRYPTBYPASSPHRASE(passphrase text, cleartext text) RETURNS bytea
LANGUAGE sql VOLATILE STRICT PARALLEL SAFE AS
$$ SELECT pgp_sym_encrypt(cleartext, passphrase) $$;

CREATE OR REPLACE FUNCTION DECRYPTBYPASSPHRASE(passphrase text, ciphertext bytea) RETURNS text
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS
$$
BEGIN
  RETURN pgp_sym_decrypt(ciphertext, passphrase);
EXCEPTION
  WHEN external_routine_invocation_exception OR data_exception THEN
    RETURN NULL;
END
$$;

-- REPEAT, LPAD and RPAD as stored formulas and report queries reach them (REPLICATE and SPACE
-- included): a result longer than 8,000 characters, the most such a text function gives on
-- the server those formulas were written for, is refused instead of being built in memory.
CREATE OR REPLACE FUNCTION voq_text_limit(wanted bigint) RETURNS void
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS
$$
BEGIN
  IF wanted > 8000 THEN
    RAISE EXCEPTION 'Texto de % caracteres pedido; o máximo é 8000.', wanted
      USING ERRCODE = '54000';
  END IF;
END
$$;

CREATE OR REPLACE FUNCTION voq_repeat(value text, count integer) RETURNS text
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS
$$
BEGIN
  PERFORM voq_text_limit(length(value)::bigint * greatest(count, 0));
  RETURN repeat(value, count);
END
$$;

CREATE OR REPLACE FUNCTION voq_lpad(value text, width integer, fill text DEFAULT ' ')
RETURNS text
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS
$$
BEGIN
  PERFORM voq_text_limit(width);
  RETURN lpad(value, width, fill);
END
$$;

CREATE OR REPLACE FUNCTION voq_rpad(value text, width integer, fill text DEFAULT ' ')
RETURNS text
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS
$$
BEGIN
  PERFORM voq_text_limit(width);
  RETURN rpad(value, width, fill);
END
$$;

-- Lower case without accents, for accent-blind searches; immutable so it may be indexed.
CREATE OR REPLACE FUNCTION voq_unaccent(value text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS
$$ SELECT lower(public.unaccent('public.unaccent'::regdictionary, value)) $$;

-- The digits of a text, in order ('12.345.678/0001-90' gives '12345678000190').
CREATE OR REPLACE FUNCTION dbo.Fc_QIX_Pegar_Numeros(value text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS
$$ SELECT regexp_replace(value, '[^0-9]', '', 'g') $$;

CREATE OR REPLACE FUNCTION dbo.Fc_VOQ_GetNumbers(value text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS
$$ SELECT regexp_replace(value, '[^0-9]', '', 'g') $$;

-- The value's text padded on the left with zeros to `width`; a longer value is kept whole.
CREATE OR REPLACE FUNCTION dbo.Fc_QIX_Zero(value text, width integer) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS
$$ SELECT CASE WHEN length(value) >= width THEN value ELSE lpad(value, width, '0') END $$;

CREATE OR REPLACE FUNCTION dbo.Fc_QIX_Zero(value numeric, width integer) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS
$$ SELECT dbo.Fc_QIX_Zero(trim_scale(value)::text, width) $$;

-- A Brazilian phone number as it is stored: "(11) 3456-7890", "(11) 98765-4321", "3456-7890";
-- a number of another length is kept as typed, trimmed.
CREATE OR REPLACE FUNCTION dbo.Fc_VOQ_Formatar_Telefone(value text) RETURNS text
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS
$$
DECLARE
  d text := regexp_replace(value, '[^0-9]', '', 'g');
BEGIN
  CASE length(d)
    WHEN 8 THEN RETURN substr(d, 1, 4) || '-' || substr(d, 5);
    WHEN 9 THEN RETURN substr(d, 1, 5) || '-' || substr(d, 6);
    WHEN 10 THEN RETURN '(' || substr(d, 1, 2) || ') ' || substr(d, 3, 4) || '-' || substr(d, 7);
    WHEN 11 THEN RETURN '(' || substr(d, 1, 2) || ') ' || substr(d, 3, 5) || '-' || substr(d, 8);
    ELSE RETURN trim(value);
  END CASE;
END
$$;

-- The next short code of a product: the highest numeric short code plus one, as text. The
-- products table is read when the function runs (it is created later, by the products area);
-- concurrent inserts wait for each other on an advisory lock held to the end of the
-- transaction, so no two products get the same code.
CREATE OR REPLACE FUNCTION dbo.Fc_VOQ_GetProd_Codigo_Resumido() RETURNS text
LANGUAGE plpgsql VOLATILE AS
$$
DECLARE
  last_code bigint;
BEGIN
  PERFORM pg_advisory_xact_lock(hashtext('dbo.Fc_VOQ_GetProd_Codigo_Resumido'));
  SELECT max(prod_codigo_resumido::text::bigint) INTO last_code
    FROM product
   WHERE prod_codigo_resumido::text ~ '^[0-9]{1,18}$';
  RETURN (coalesce(last_code, 0) + 1)::text;
END
$$;

-- The same functions without the schema name, as some statements call them.
CREATE OR REPLACE FUNCTION Fc_QIX_Pegar_Numeros(value text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS
$$ SELECT dbo.Fc_QIX_Pegar_Numeros(value) $$;

CREATE OR REPLACE FUNCTION Fc_VOQ_GetNumbers(value text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS
$$ SELECT dbo.Fc_VOQ_GetNumbers(value) $$;

CREATE OR REPLACE FUNCTION Fc_QIX_Zero(value text, width integer) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS
$$ SELECT dbo.Fc_QIX_Zero(value, width) $$;

CREATE OR REPLACE FUNCTION Fc_QIX_Zero(value numeric, width integer) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS
$$ SELECT dbo.Fc_QIX_Zero(value, width) $$;

CREATE OR REPLACE FUNCTION Fc_VOQ_Formatar_Telefone(value text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS
$$ SELECT dbo.Fc_VOQ_Formatar_Telefone(value) $$;

CREATE OR REPLACE FUNCTION Fc_VOQ_GetProd_Codigo_Resumido() RETURNS text
LANGUAGE sql VOLATILE AS
$$ SELECT dbo.Fc_VOQ_GetProd_Codigo_Resumido() $$;
