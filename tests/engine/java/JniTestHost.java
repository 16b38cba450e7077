package vantorel.enginetest;

// The Java side of the JNI helper tests: static methods of every kind the
// engine calls, and a record of what reached them.
public class JniTestHost {
    private static String lastText = "";
    private static long lastSum = 0;
    private static int voidCalls = 0;

    public static void reset() {
        lastText = "";
        lastSum = 0;
        voidCalls = 0;
    }

    public static void hello() {
        voidCalls++;
    }

    public static void record(int number, boolean flag, String text, long big, float half, double third) {
        voidCalls++;
        lastText = text;
        lastSum = number + (flag ? 1000 : 0) + big + Math.round(half * 10) + Math.round(third * 100);
    }

    public static int voidCalls() {
        return voidCalls;
    }

    public static long lastSum() {
        return lastSum;
    }

    public static boolean lastTextIs(String expected) {
        return lastText.equals(expected);
    }

    public static boolean isEven(int number) {
        return number % 2 == 0;
    }

    public static int add(int a, int b) {
        return a + b;
    }

    public static int length(String text) {
        return text == null ? -1 : text.length();
    }

    public static void fail() {
        throw new IllegalStateException("the host refuses");
    }

    public static boolean failQuery() {
        throw new IllegalStateException("the host refuses");
    }

    public static int liveThreads() {
        return Thread.getAllStackTraces().size();
    }
}
