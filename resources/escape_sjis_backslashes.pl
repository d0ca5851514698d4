#!/usr/bin/perl
# escape_sjis_backslashes.pl INPUT OUTPUT
#
# Copies Shift_JIS text from INPUT to OUTPUT, doubling every byte 0x5C that is the second byte
# of a double-byte character. The resource compiler reads backslashes as escapes without
# knowing Shift_JIS, so "ソ" (0x83 0x5C) must reach it as 0x83 0x5C 0x5C to come out as
# itself. A double-byte character is a lead byte (0x81-0x9F, 0xE0-0xFC) and the byte after it,
# whatever that is; everything else is one byte.
use strict;
use warnings;

sub escape_trail_backslash {
  my ($character) = @_;
  return $character =~ /^[\x81-\x9F\xE0-\xFC]\x5C$/ ? "$character\\" : $character;
}

die "usage: $0 INPUT OUTPUT\n" unless @ARGV == 2;
my ($input_path, $output_path) = @ARGV;
open(my $input, '<:raw', $input_path) or die "$input_path: $!\n";
my $text = do { local $/; <$input> };
close($input);

$text =~ s/([\x81-\x9F\xE0-\xFC][\x00-\xFF]|[\x00-\xFF])/escape_trail_backslash($1)/ge;

open(my $output, '>:raw', $output_path) or die "$output_path: $!\n";
print {$output} $text;
close($output) or die "$output_path: $!\n";
