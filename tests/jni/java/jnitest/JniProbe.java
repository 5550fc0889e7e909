package jnitest;

// Static methods the JniHelper tests call: they echo and describe what they receive, throw, or return null.
public final class JniProbe {
    private JniProbe() {}

    public static String echo(String text) {
        return text;
    }

    // The code points of the text as "U+XXXX" words, so a test sees exactly what arrived on the Java side.
    public static String codePoints(String text) {
        StringBuilder out = new StringBuilder();
        text.codePoints().forEach(cp -> out.append(out.length() == 0 ? "" : " ").append(String.format("U+%04X", cp)));
        return out.toString();
    }

    public static String fromCodePoints(String hexWords) {
        StringBuilder out = new StringBuilder();
        for (String word : hexWords.trim().split(" +")) {
            out.appendCodePoint(Integer.parseInt(word, 16));
        }
        return out.toString();
    }

    // Unpaired surrogates, which UTF-8 cannot carry.
    public static String loneSurrogates() {
        return "a\uD800b\uDC00";
    }

    public static String describe(boolean flag, int number, long big, float single, double real, String text) {
        return flag + "|" + number + "|" + big + "|" + single + "|" + real + "|" + text;
    }

    // Bound by the test to a native function; callNative goes through it from Java.
    public static native String nativeDouble(String text);

    public static String callNative(String text) {
        return nativeDouble(text);
    }

    public static String nothing() {
        return null;
    }

    public static void fail(String message) {
        throw new IllegalStateException(message);
    }

    public static String failWithText() {
        throw new UnsupportedOperationException("no text here");
    }
}
